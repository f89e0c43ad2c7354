/*
 * Shows a message box owned by the main window, or by the thread's active window while there is
 * none, and takes its title from the running program's path.
 */
#include "platform/AfxMessageBox.h"

#include "platform/CString.h"
#include "platform/CWinApp.h"

namespace
{
int LastIndexOf(const CString& str, char ch)
{
    int nLast = -1;
    for (int nFound = str.Find(ch); nFound >= 0; nFound = str.Find(ch, nFound + 1))
        nLast = nFound;
    return nLast;
}

// The program's file name without folder and extension.
CString ProgramName()
{
    char szPath[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    // A full buffer means the path was cut, so no name is taken from it.
    if (nLength == 0 || nLength >= MAX_PATH)
        return CString();
    const CString strPath(szPath, static_cast<int>(nLength));
    const CString strName = strPath.Mid(LastIndexOf(strPath, '\\') + 1);
    const int nDot = LastIndexOf(strName, '.');
    // A dot at 0 is kept: ".tool" stays whole, while "my.app.exe" gives "my.app".
    return nDot > 0 ? strName.Left(nDot) : strName;
}
} // namespace

int AfxMessageBox(const char* pszText, UINT nType, UINT)
{
    const CWinApp* pApp = AfxGetApp();
    HWND hOwner = pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->m_hWnd
                                                                 : ::GetActiveWindow();
    const CString strTitle = ProgramName();
    return ::MessageBoxA(hOwner, pszText, strTitle, nType);
}
