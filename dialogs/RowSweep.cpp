#include "dialogs/RowSweep.h"

#include <commctrl.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr UINT_PTR kSweepTimer = 1;
constexpr auto kSliceTime = std::chrono::milliseconds(25);

// WM_TIMER comes only when no other message waits, so input and sent messages go first.
void CALLBACK RemoveSlice(HWND hList, UINT /*nMessage*/, UINT_PTR nIDEvent, DWORD /*dwTime*/)
{
    const auto sliceEnd = Clock::now() + kSliceTime;
    int nRows = static_cast<int>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    // From the end: each removal then moves no row after it.
    while (nRows > 0 && Clock::now() < sliceEnd)
        ::SendMessageA(hList, LVM_DELETEITEM, static_cast<WPARAM>(--nRows), 0);
    if (nRows > 0)
        return;
    ::KillTimer(hList, nIDEvent);
    ::DestroyWindow(hList);
}
} // namespace

bool SweepRowsAway(HWND hList)
{
    if (::SetTimer(hList, kSweepTimer, USER_TIMER_MINIMUM, RemoveSlice) == 0)
        return false;
    // Under the message-only parent the list is no child of the dialog: the dialog's end does
    // not destroy it, and its id no longer answers the dialog's lookups.
    const BOOL bWasVisible = ::ShowWindow(hList, SW_HIDE);
    if (::SetParent(hList, HWND_MESSAGE) == nullptr)
    {
        ::KillTimer(hList, kSweepTimer);
        if (bWasVisible)
            ::ShowWindow(hList, SW_SHOWNA);
        return false;
    }
    // Hidden and out of any window, it need not update its scroll bars row by row.
    ::SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    return true;
}
