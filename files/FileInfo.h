#pragma once

#include "platform/CString.h"
#include "platform/CTime.h"

#include <windows.h>

// The record of one directory entry, held by value; copies share the path text.
// The spare members have no reader in the program; they are part of the record's contract
// and tested (tests/files).
class CFileInfo
{
public:
    // Fills the members that describe the entry; the spare members keep their values.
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
};
