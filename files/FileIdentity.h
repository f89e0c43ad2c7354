#pragma once

#include <windows.h>

#include <array>
#include <tuple>

// What tells one file from another whichever path leads to it: the serial number of its
// volume and its id there. Hard links, linked folders, links to files and short names all
// lead to the same identity.
//
// Only a trusted identity tells that two paths lead to one file: a serial of 0 (Wine gives it
// for file systems mounted under one drive, and SSHFS-Win for all), an id of 0 (a file system
// without ids) or of all ones (a file without a unique id) can be shared by files that are not
// the same.
struct CFileIdentity
{
    ULONGLONG qwVolumeSerial;
    std::array<BYTE, 16> id;

    // Asks the system for the 64-bit serial and 128-bit id where it gives them (a 64-bit
    // index is not unique on ReFS), the 32-bit serial and 64-bit index otherwise.
    static bool Read(HANDLE hFile, CFileIdentity& identity);
    static CFileIdentity Of(const BY_HANDLE_FILE_INFORMATION& information);

    bool IsTrusted() const;

    bool operator==(const CFileIdentity& other) const
    {
        return qwVolumeSerial == other.qwVolumeSerial && id == other.id;
    }

    bool operator<(const CFileIdentity& other) const
    {
        return std::tie(qwVolumeSerial, id) < std::tie(other.qwVolumeSerial, other.id);
    }
};
