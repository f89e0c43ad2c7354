#pragma once

#include <windows.h>

#include <ctime>

// A moment as a signed 64-bit count of seconds since 1970-01-01 00:00:00 UTC.
// The comparisons have no caller in the program; they are part of the class's contract and
// tested (tests/platform).
class CTime
{
public:
    CTime() noexcept = default;
    CTime(__time64_t tTime) noexcept : m_tTime(tTime) {}
    // The file time is read as local broken-down time. Years before 1900, moments this
    // type cannot hold and failed conversions give 0.
    CTime(const FILETIME& fileTime, int nDST = -1) noexcept;
    // Local broken-down time; nDST -1 lets the C runtime decide whether daylight saving
    // applies. A moment this type cannot hold gives 0.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
          int nDST = -1) noexcept;

    __time64_t GetTime() const noexcept { return m_tTime; }

    bool operator==(const CTime& other) const noexcept { return m_tTime == other.m_tTime; }
    bool operator!=(const CTime& other) const noexcept { return m_tTime != other.m_tTime; }
    bool operator<(const CTime& other) const noexcept { return m_tTime < other.m_tTime; }

private:
    __time64_t m_tTime = 0;
};
