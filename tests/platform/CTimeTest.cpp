/*
 * Checks the seconds since 1970 that CTime makes from file times and calendar fields. For file
 * times the expected value is worked out from the 100-nanosecond count by integer arithmetic,
 * without any time zone. Dates that CTime cannot hold must give 0.
 */
#include "platform/CTime.h"

#include <gtest/gtest.h>

namespace
{
// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr ULONGLONG kEpochOffset = 116444736000000000ULL;

FILETIME FileTimeFromSystemTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour = 0,
                                WORD wMinute = 0, WORD wSecond = 0, WORD wMilliseconds = 0)
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 will do for
    // any date.
    const SYSTEMTIME broken = {wYear, wMonth, 0, wDay, wHour, wMinute, wSecond, wMilliseconds};
    FILETIME fileTime = {};
    EXPECT_TRUE(SystemTimeToFileTime(&broken, &fileTime));
    return fileTime;
}

// Use it only for stamps from 1970 on: the subtraction is unsigned and would wrap round for
// earlier ones. The division drops fractions of a second, so 45.999 counts as 45.
__time64_t UnixSeconds(const FILETIME& fileTime)
{
    const ULONGLONG qw =
        (static_cast<ULONGLONG>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    return static_cast<__time64_t>((qw - kEpochOffset) / 10000000ULL);
}

// These cases run with TZ=UTC, where local time is UTC.
TEST(CTimeTest, FileTimesFrom1970OnAreSecondsSinceTheEpoch)
{
    const FILETIME stamps[] = {
        FileTimeFromSystemTime(1970, 1, 1, 0, 0, 1),
        FileTimeFromSystemTime(2000, 2, 29, 12, 30, 45, 999), // milliseconds are dropped
        FileTimeFromSystemTime(2038, 1, 19, 3, 14, 8),        // past the 32-bit limit
        FileTimeFromSystemTime(2999, 12, 31, 23, 59, 59),
    };
    for (const FILETIME& stamp : stamps)
        EXPECT_EQ(CTime(stamp).GetTime(), UnixSeconds(stamp));
}

TEST(CTimeTest, FileTimesThatCannotBeHeldGiveZero)
{
    // The stamp one second before 1970 must give 0 too, not -1.
    const FILETIME stamps[] = {
        FileTimeFromSystemTime(1601, 1, 1),
        FileTimeFromSystemTime(1850, 6, 15),
        FileTimeFromSystemTime(1899, 12, 31, 23, 59, 59),
        FileTimeFromSystemTime(1900, 1, 1),
        FileTimeFromSystemTime(1969, 12, 31, 23, 59, 59),
        FileTimeFromSystemTime(4000, 1, 1),
        FILETIME{0xFFFFFFFF, 0xFFFFFFFF}, // no calendar date at all
    };
    for (const FILETIME& stamp : stamps)
        EXPECT_EQ(CTime(stamp).GetTime(), 0) << stamp.dwHighDateTime << ":" << stamp.dwLowDateTime;
}

TEST(CTimeTest, BrokenDownTimeAndComparison)
{
    // 30 years of 365 days and 7 leap days make 10957 days of 86400 seconds.
    EXPECT_EQ(CTime(2000, 1, 1, 0, 0, 0).GetTime(), 946684800);
    EXPECT_EQ(CTime(1960, 1, 1, 0, 0, 0).GetTime(), 0);
    EXPECT_EQ(CTime().GetTime(), 0);
    EXPECT_LT(CTime(1), CTime(2));
    EXPECT_EQ(CTime(5), CTime(5));
    EXPECT_NE(CTime(5), CTime(6));
}
} // namespace
