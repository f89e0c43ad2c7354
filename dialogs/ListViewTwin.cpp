#include "dialogs/ListViewTwin.h"

#include <commctrl.h>

#include <vector>

namespace
{
// The columns' text is read into a buffer of this size; the dialog's headings are short.
constexpr int kHeadingChars = 256;

// Copies every column of hFrom to hTo; false when one cannot be read or inserted.
bool CopyColumns(HWND hFrom, HWND hTo)
{
    const HWND hHeader = reinterpret_cast<HWND>(::SendMessageA(hFrom, LVM_GETHEADER, 0, 0));
    const int nColumns =
        hHeader != nullptr ? static_cast<int>(::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
    if (nColumns < 0)
        return false;
    for (int i = 0; i < nColumns; ++i)
    {
        std::vector<char> heading(kHeadingChars, '\0');
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = heading.data();
        column.cchTextMax = kHeadingChars;
        if (!::SendMessageA(hFrom, LVM_GETCOLUMNA, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(&column)) ||
            ::SendMessageA(hTo, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&column)) != i)
            return false;
    }
    return true;
}
} // namespace

HWND CreateEmptyTwin(HWND hList)
{
    const HWND hParent = ::GetParent(hList);
    RECT rcList;
    if (hParent == nullptr || !::GetWindowRect(hList, &rcList))
        return nullptr;
    // Two corners: the parent's client coordinates, where a child is placed.
    ::MapWindowPoints(HWND_DESKTOP, hParent, reinterpret_cast<POINT*>(&rcList), 2);
    const HWND hTwin = ::CreateWindowExA(
        static_cast<DWORD>(::GetWindowLongPtrA(hList, GWL_EXSTYLE)), WC_LISTVIEWA, "",
        static_cast<DWORD>(::GetWindowLongPtrA(hList, GWL_STYLE)), rcList.left, rcList.top,
        rcList.right - rcList.left, rcList.bottom - rcList.top, hParent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(::GetDlgCtrlID(hList))),
        reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(hList, GWLP_HINSTANCE)), nullptr);
    if (hTwin == nullptr)
        return nullptr;
    ::SendMessageA(hTwin, WM_SETFONT, static_cast<WPARAM>(::SendMessageA(hList, WM_GETFONT, 0, 0)),
                   FALSE);
    ::SendMessageA(hTwin, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   ::SendMessageA(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    if (!CopyColumns(hList, hTwin) ||
        !::SetWindowPos(hTwin, hList, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
    {
        ::DestroyWindow(hTwin);
        return nullptr;
    }
    return hTwin;
}
