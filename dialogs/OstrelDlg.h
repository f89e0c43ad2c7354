#pragma once

#include "files/FileInfoArray.h"
#include "platform/CButton.h"
#include "platform/CDialog.h"
#include "platform/CEdit.h"
#include "platform/CListCtrl.h"
#include "platform/CStatic.h"
#include "platform/CString.h"
#include "platform/CWinThread.h"
#include "replace/FileRewriter.h"

#include <windows.h>

#include <atomic>
#include <optional>

// Posted by the workers to the dialog's window as their last act, with wParam and lParam 0.
// The numbers are the dialog manager's DM_SETDEFID and DM_REPOSITION too: the dialog takes
// such a message for a completion only when its worker has posted one.
constexpr UINT WM_SEARCH_DONE = WM_USER + 1;
constexpr UINT WM_REPLACE_DONE = WM_USER + 2;

// The search worker: walks the captured directory once for all the captured masks into the
// dialog's m_arrFiles, then posts WM_SEARCH_DONE. pParam is the COstrelDlg.
UINT SearchThreadProc(LPVOID pParam);

// The replace worker: rewrites each listed file in list order with the captured strings until
// the pass is cancelled, then posts WM_REPLACE_DONE. pParam is the COstrelDlg.
UINT ReplaceThreadProc(LPVOID pParam);

// The program's main dialog: the search inputs, the list of found files and the replace
// strings, collapsed at the divider line until the first search.
class COstrelDlg : public CDialog
{
public:
    explicit COstrelDlg(CWnd* pParent = nullptr);
    ~COstrelDlg() override;

    void ExpandDialog();

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    friend UINT SearchThreadProc(LPVOID pParam);
    friend UINT ReplaceThreadProc(LPVOID pParam);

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
    static bool TakeCompletion(std::atomic<bool>& bPosted, WPARAM wParam, LPARAM lParam);
    void DiscardFoundFiles();
    void DeleteAllRows();
    bool StartWorker(CWinThread*& pThread, AFX_THREADPROC pfnThreadProc);
    static void DeleteWorker(CWinThread*& pThread);
    void FillFileList(int nFiles);

    void OnActivate(UINT nState, LPARAM lParam);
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
    void ReplaceInFile(CString strPath, CString strFind, CString strReplace);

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
    // Set by a worker just before it posts its completion, cleared when the dialog takes it.
    std::atomic<bool> m_bSearchDonePosted{false};
    std::atomic<bool> m_bReplaceDonePosted{false};
    // Exists while a replace pass runs, so that its buffers serve every file of the pass and
    // are given back between passes. Only the replace worker touches it.
    std::optional<CFileRewriter> m_rewriter;
};
