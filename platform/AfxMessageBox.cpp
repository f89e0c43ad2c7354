#include "platform/AfxMessageBox.h"

#include "platform/CString.h"
#include "platform/CWinApp.h"

namespace
{
// The program's file name without folder and extension.
CString ProgramName()
{
    char szPath[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    if (nLength == 0 || nLength >= MAX_PATH)
        return CString();
    CString strPath(szPath, static_cast<int>(nLength));
    int nNameStart = 0;
    for (int nSlash = strPath.Find('\\'); nSlash >= 0; nSlash = strPath.Find('\\', nSlash + 1))
        nNameStart = nSlash + 1;
    CString strName = strPath.Mid(nNameStart);
    const int nDot = strName.Find('.');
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
