#pragma once

#include <windows.h>

#include <tuple>

// What tells one file from another whichever path leads to it: the serial number of its
// volume and its index there. Hard links, linked folders, links to files and short names all
// lead to the same identity.
struct CFileIdentity
{
    DWORD dwVolumeSerial;
    ULONGLONG qwIndex;

    static CFileIdentity Of(const BY_HANDLE_FILE_INFORMATION& information)
    {
        return {information.dwVolumeSerialNumber,
                (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) |
                    information.nFileIndexLow};
    }

    bool operator==(const CFileIdentity& other) const
    {
        return dwVolumeSerial == other.dwVolumeSerial && qwIndex == other.qwIndex;
    }

    bool operator<(const CFileIdentity& other) const
    {
        return std::tie(dwVolumeSerial, qwIndex) < std::tie(other.dwVolumeSerial, other.qwIndex);
    }
};
