#pragma once

#include "platform/CString.h"

#include <windows.h>
#include <shtypes.h>

class CWnd;

// One browse for a folder in the shell's folder dialog: the texts and paths going in,
// the chosen folder's file-system path coming out. Every change of selection is put to
// IsFolderAcceptable, which decides whether OK is enabled.
// The root folder, the status line and the hook have no user in the program; they are part
// of the class's contract and tested (tests/browse).
class CDirDialog
{
public:
    CDirDialog();
    virtual ~CDirDialog();

    // Shows the browse window modally to pOwner (or to no window when null). TRUE when a
    // folder was chosen and its path is in m_strChosenPath; FALSE on cancel or failure.
    BOOL PickFolder(CWnd* pOwner);

    // pszPath is the selection's file-system path, empty when it has none. Returning FALSE
    // disables OK; strStatus, empty on entry, is shown in the status line when there is one.
    virtual BOOL IsFolderAcceptable(const char* pszPath, CString& strStatus);

    CString m_strCaption;
    CString m_strChosenPath;
    CString m_strRootFolder;
    CString m_strStartFolder;
    CString m_strPrompt;
    bool m_bStatusLine;

private:
    static int CALLBACK BrowseNotifyProc(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

    void NormaliseStartFolder();
    void OnInitialized(HWND hWnd);
    void OnSelectionChanged(HWND hWnd, LPCITEMIDLIST pidl);
};
