#pragma once

#include "platform/CString.h"
#include "platform/CTime.h"

#include <windows.h>

// The record of one directory entry, held by value; copies share the path text.
// The program reads only the path (and the size orders the size): the tag, the attributes, the
// time stamps and the spare members have no reader in it; they are part of the record's
// contract and tested (tests/files).
class CFileInfo
{
public:
    // Fills the members that describe the entry and the tag; m_qwSpare goes back to 0, and the
    // two other spare members keep their values.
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
