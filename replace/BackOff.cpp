#include "replace/BackOff.h"

#include <algorithm>
#include <iterator>

namespace
{
// A second in all, most of it in the last waits: most holds last a few milliseconds.
constexpr DWORD kWaits[] = {1, 10, 20, 40, 80, 160, 320, 369};
// How long a cancel may wait to be seen.
constexpr DWORD kLongestSlice = 10;
} // namespace

bool CBackOff::IsHold(DWORD dwError, Holds holds)
{
    return dwError == ERROR_SHARING_VIOLATION || dwError == ERROR_LOCK_VIOLATION ||
           (holds == Holds::OnOwnFile && dwError == ERROR_ACCESS_DENIED);
}

bool CBackOff::Wait(size_t nWait) const
{
    if (nWait >= std::size(kWaits))
        return false;
    const DWORD dwError = GetLastError();
    for (DWORD dwLeft = kWaits[nWait]; dwLeft > 0;)
    {
        if (m_bCancel)
            return false;
        const DWORD dwSlice = std::min(dwLeft, kLongestSlice);
        m_fileSystem.Pause(dwSlice);
        dwLeft -= dwSlice;
    }
    SetLastError(dwError);
    return !m_bCancel;
}
