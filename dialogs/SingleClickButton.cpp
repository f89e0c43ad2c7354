#include "dialogs/SingleClickButton.h"

#include <commctrl.h>

namespace
{
LRESULT CALLBACK DropSecondPress(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR nSubclassId, DWORD_PTR)
{
    if (nMessage == WM_LBUTTONDBLCLK)
        return 0;
    if (nMessage == WM_NCDESTROY)
        ::RemoveWindowSubclass(hWnd, DropSecondPress, nSubclassId);
    return ::DefSubclassProc(hWnd, nMessage, wParam, lParam);
}
} // namespace

void TakeDoubleClickAsOneClick(CButton& btn)
{
    // Where the system refuses, the button stays as it made it: a double click is then two.
    ::SetWindowSubclass(btn.m_hWnd, DropSecondPress, 0, 0);
}
