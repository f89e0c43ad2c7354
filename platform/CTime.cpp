/*
 * Both conversions end in _mktime64: a file time is first broken down locally and passed on as
 * fields. Rejected input leaves m_tTime at its initial 0.
 */
#include "platform/CTime.h"

CTime::CTime(const FILETIME& fileTime, int nDST) noexcept
{
    FILETIME localTime;
    SYSTEMTIME broken;
    if (!FileTimeToLocalFileTime(&fileTime, &localTime) ||
        !FileTimeToSystemTime(&localTime, &broken))
        return;
    // File times count from 1601, so years this early can arrive here.
    if (broken.wYear < 1900)
        return;
    *this = CTime(broken.wYear, broken.wMonth, broken.wDay, broken.wHour, broken.wMinute,
                  broken.wSecond, nDST);
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
             int nDST) noexcept
{
    std::tm broken = {};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    broken.tm_year = nYear - 1900;
    broken.tm_mon = nMonth - 1;
    broken.tm_mday = nDay;
    broken.tm_hour = nHour;
    broken.tm_min = nMinute;
    broken.tm_sec = nSecond;
    broken.tm_isdst = nDST;
    // The runtime answers -1 for moments before 1970 and beyond its range alike.
    const __time64_t tTime = _mktime64(&broken);
    if (tTime >= 0)
        m_tTime = tTime;
}
