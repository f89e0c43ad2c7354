#include "dialogs/OnePressButton.h"

#include <commctrl.h>

namespace
{
// The keyboard's repeat of a held Enter: bit 30 says the key was down already.
bool IsHeldEnter(const MSG* pMsg)
{
    return pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
           (pMsg->lParam & (1L << 30)) != 0;
}

LRESULT CALLBACK OneCommandPerPress(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR nSubclassId, DWORD_PTR)
{
    switch (nMessage)
    {
    case WM_LBUTTONDBLCLK:
        return 0;
    case WM_GETDLGCODE:
        // The dialog manager asks before it takes Enter for the focused button's command; a
        // key that the button wants goes to the button instead, which does nothing with it.
        if (IsHeldEnter(reinterpret_cast<const MSG*>(lParam)))
            return DLGC_WANTMESSAGE | ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(hWnd, OneCommandPerPress, nSubclassId);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
}
} // namespace

void GiveOneCommandPerPress(CButton& btn)
{
    // Where the system refuses, the button stays as it made it: a double click is then two.
    ::SetWindowSubclass(btn.m_hWnd, OneCommandPerPress, 0, 0);
}
