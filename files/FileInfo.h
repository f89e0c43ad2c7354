#pragma once

#include "platform/CString.h"
#include "platform/CTime.h"

#include <windows.h>

#include <string>

// The record of one directory entry, held by value; copies share the path text.
// The program reads only the path (and the size orders the size): the tag, the attributes, the
// time stamps and the spare members have no reader in it; they are part of the record's
// contract and tested (tests/files).
class CFileInfo
{
public:
    // Fills the members that describe the entry and the tag; m_qwSpare goes back to 0, the
    // two other spare members keep their values, and the entry has no path of its own.
    void FillFromFindData(const WIN32_FIND_DATAA& fd, const CString& strFolder, DWORD dwTag);

    DWORD m_dwTag = 0;
    CString m_strFullPath;
    DWORD m_dwAttrib = 0xFFFFFFFF;
    ULONGLONG m_qwSize = 0;
    CTime m_tCreated;
    CTime m_tAccessed;
    CTime m_tWritten;
    DWORD m_dwSpareA = 0;
    DWORD m_dwSpareB = 0xFFFFFFFF;
    ULONGLONG m_qwSpare = 0;
    // The UTF-16 path that the walk reached the entry by, where m_strFullPath, the spelling,
    // does not open it: a name outside the code page, or one that paths drop or cannot hold, a
    // path longer than the ANSI calls take. Empty otherwise, which saves its memory.
    std::wstring m_wstrOpenPath;

    // The UTF-16 path that opens the entry from any folder (FilePath::Openable).
    std::wstring OpenPath() const;
};
