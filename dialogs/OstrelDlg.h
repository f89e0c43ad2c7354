#pragma once

#include "files/FileInfoArray.h"
#include "files/SearchJob.h"
#include "platform/CButton.h"
#include "platform/CDialog.h"
#include "platform/CEdit.h"
#include "platform/CListCtrl.h"
#include "platform/CStatic.h"
#include "platform/CString.h"
#include "platform/CWinThread.h"
#include "replace/ReplacePass.h"

#include <windows.h>

#include <atomic>
#include <optional>

// Posted by the workers to the dialog's window as their last act, with wParam and lParam 0.
// The numbers are the dialog manager's DM_SETDEFID and DM_REPOSITION too: the dialog takes
// such a message for a completion only when its worker has posted one.
constexpr UINT WM_SEARCH_DONE = WM_USER + 1;
constexpr UINT WM_REPLACE_DONE = WM_USER + 2;

// The search worker: runs the dialog's current search, which fills its m_arrFiles, then posts
// WM_SEARCH_DONE. pParam is the COstrelDlg.
UINT SearchThreadProc(LPVOID pParam);

// The replace worker: hands each listed file in list order to the dialog's current replace
// pass until the pass is cancelled, then posts WM_REPLACE_DONE. pParam is the COstrelDlg.
UINT ReplaceThreadProc(LPVOID pParam);

// The program's main dialog: the search inputs, the list of found files and the replace
// strings, collapsed at the divider line until the first search.
class COstrelDlg : public CDialog
{
public:
    explicit COstrelDlg(CWnd* pParent = nullptr);
    ~COstrelDlg() override;

    void ExpandDialog();

    // What the workers take from the dialog: each its job, captured before it starts.
    const SearchJob& CurrentSearch() const;
    CReplacePass& CurrentReplacePass();
    // Hands the listed file to the current replace pass, which rewrites it by the path that
    // opens it. The pass holds strFind and strReplace already, in every form a file may hold
    // them, so they go unused here.
    void ReplaceInFile(const CFileInfo& file, CString strFind, CString strReplace);
    // A worker's last act, with WM_SEARCH_DONE or WM_REPLACE_DONE.
    void PostCompletion(UINT nMessage);

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // What the workers are doing, which decides the command buttons' states.
    enum class Activity
    {
        Idle,
        Searching,
        Replacing
    };

    void PutLabelsBeforeTheirBoxes();
    void CollapseToDivider();
    void EnableLowerControls(bool bEnable);
    void SetActivity(Activity activity);
    void EnableButton(CButton& btn, bool bEnable);
    static bool TakeIfPostedByWorker(std::atomic<bool>& bPosted, WPARAM wParam, LPARAM lParam);
    void DiscardFoundFiles();
    void SetAsideShownRows();
    bool StartWorker(CWinThread*& pThread, AFX_THREADPROC pfnThreadProc);
    static void WaitAndDeleteWorker(CWinThread*& pThread);
    void FillFileList(int nFiles);

    void OnActivate(UINT nState, BOOL bMinimized, HWND hwndOther);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSearch();
    void OnCancelSearch();
    void OnBrowse();
    LRESULT OnSearchDone(WPARAM wParam, LPARAM lParam);
    void OnReplace();
    void OnCancelReplace();
    LRESULT OnReplaceDone(WPARAM wParam, LPARAM lParam);

    CWnd m_wndDivider;
    CButton m_btnCancelReplace;
    CStatic m_stcFilesFound;
    CStatic m_stcStatus;
    CButton m_btnSearch;
    CButton m_btnCancelSearch;
    CEdit m_edtReplace;
    CEdit m_edtFind;
    CButton m_btnReplace;
    CButton m_chkSubdirs;
    CListCtrl m_lstFiles;
    CButton m_btnBrowse;
    CEdit m_edtMasks;
    CEdit m_edtDirectory;
    HICON m_hIcon;
    int m_nFullHeight = 0;
    bool m_bExpanded = true;
    Activity m_activity = Activity::Idle;
    // The button that takes the focus from a command button that SetActivity disables.
    CButton* m_pButtonTakingOver = &m_btnSearch;
    // The control that had the focus when the dialog was last left for another window.
    HWND m_hwndFocusWhenLeft = nullptr;
    CWinThread* m_pSearchThread = nullptr;
    CWinThread* m_pReplaceThread = nullptr;
    CFileInfoArray m_arrFiles;
    CString m_strDirectory;
    CString m_strMasks;
    int m_nIncludeSubdirs = 0;
    CString m_strFind;
    CString m_strReplace;
    std::atomic<int> m_nCancelSearch{0};
    std::atomic<bool> m_bCancelReplace{false};
    // Made by each search from the inputs it captured, for its worker.
    SearchJob m_search = {};
    // Set by a worker just before it posts its completion, cleared when the dialog takes it.
    std::atomic<bool> m_bSearchDonePosted{false};
    std::atomic<bool> m_bReplaceDonePosted{false};
    // Exists from the Replace command until its completion is taken, so that the pass's
    // buffers are given back between passes. Only the replace worker uses it meanwhile.
    std::optional<CReplacePass> m_replacePass;
};
