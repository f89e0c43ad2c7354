#include "platform/CDialog.h"

#include "platform/CPaintDC.h"
#include "platform/CWinApp.h"

#include <commctrl.h>

namespace
{
// The few messages whose result a dialog procedure returns itself instead of storing it
// in DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT nMessage)
{
    switch (nMessage)
    {
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return true;
    default:
        return false;
    }
}
} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

INT_PTR CDialog::DoModal()
{
    // The list view's window class exists only once the common controls are initialised.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate),
                             OwnerWindow(), DialogProc, reinterpret_cast<LPARAM>(this));
}

// The owner is disabled while the dialog runs. The main dialog itself has no window yet
// when it starts, so it gets no owner.
HWND CDialog::OwnerWindow() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->m_hWnd;
    const CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pMainWnd == nullptr)
        return nullptr;
    return pApp->m_pMainWnd->m_hWnd;
}

BOOL CDialog::OnInitDialog()
{
    CDataExchange dx(this);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK()
{
    ::EndDialog(m_hWnd, IDOK);
}

void CDialog::OnCancel()
{
    ::EndDialog(m_hWnd, IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnPaint()
{
    CPaintDC dc(this);
}

const MessageMap* CDialog::GetMessageMap() const
{
    static constexpr MessageMapEntry entries[] = {
        OnCommand<&CDialog::OnOK>(IDOK),
        OnCommand<&CDialog::OnCancel>(IDCANCEL),
    };
    static constexpr MessageMap map = MakeMessageMap(nullptr, entries);
    return &map;
}

// A C++ exception must not unwind through the system's frames: should one escape a
// handler, the program stops here.
INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam,
                                     LPARAM lParam) noexcept
{
    if (nMessage == WM_INITDIALOG)
    {
        auto* pDialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrA(hWnd, DWLP_USER, lParam);
        pDialog->m_hWnd = hWnd;
        return pDialog->HandleInitDialog();
    }
    auto* pDialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hWnd, DWLP_USER));
    if (pDialog == nullptr)
        return FALSE;
    if (nMessage == WM_NCDESTROY)
    {
        ::SetWindowLongPtrA(hWnd, DWLP_USER, 0);
        pDialog->m_hWnd = nullptr;
        return FALSE;
    }
    return pDialog->HandleMessage(nMessage, wParam, lParam);
}

INT_PTR CDialog::HandleInitDialog()
{
    RECT rcBefore;
    GetWindowRect(&rcBefore);
    const BOOL bSetFocus = OnInitDialog();
    RECT rcAfter;
    GetWindowRect(&rcAfter);
    if (rcAfter.left == rcBefore.left && rcAfter.top == rcBefore.top)
        CenterOnWorkArea();
    return bSetFocus;
}

INT_PTR CDialog::HandleMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    bool bHandled = RouteMessage(nMessage, wParam, lParam, &lResult);
    // Commands no dialog handles go on to the application object; a message that no handler
    // takes gets the dialog manager's default processing.
    if (!bHandled && nMessage == WM_COMMAND && AfxGetApp() != nullptr)
        bHandled = AfxGetApp()->RouteMessage(nMessage, wParam, lParam, &lResult);
    if (!bHandled)
        return FALSE;
    if (ReturnsResultDirectly(nMessage))
        return lResult;
    if (m_hWnd != nullptr)
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, lResult);
    return TRUE;
}

void CDialog::CenterOnWorkArea()
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    const RECT& rcWork = monitor.rcWork;
    const int nLeft =
        rcWork.left + ((rcWork.right - rcWork.left) - (rcWindow.right - rcWindow.left)) / 2;
    const int nTop =
        rcWork.top + ((rcWork.bottom - rcWork.top) - (rcWindow.bottom - rcWindow.top)) / 2;
    ::SetWindowPos(m_hWnd, nullptr, nLeft, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
