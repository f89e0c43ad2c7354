/*
 * Reads a directory listing one entry at a time and keeps each entry twice, in UTF-16 and in the
 * code page. The constructor already fetches the first entry, so a caller checks HasEntry before
 * reading and calls MoveNext after. Both steps end in ConvertWideEntry, which keeps the two forms
 * and the answer of OpensBySpelling in step.
 */
#include "files/FindListing.h"

#include "files/FilePath.h"

#include <algorithm>
#include <cstring>

namespace
{
// A spelling longer than the ANSI entry holds (a name of 255 characters in a double-byte code
// page) is cut; its record then keeps the path that opens it.
template <size_t nCapacity> bool CopySpelling(const wchar_t* pwszName, char (&szName)[nCapacity])
{
    bool bOpensByIt = false;
    const CString strName = FilePath::Spelling(pwszName, bOpensByIt);
    // One byte is kept back for the terminating null.
    const size_t nLength = std::min(static_cast<size_t>(strName.GetLength()), nCapacity - 1);
    std::memcpy(szName, static_cast<const char*>(strName), nLength);
    szName[nLength] = '\0';
    return bOpensByIt && nLength == static_cast<size_t>(strName.GetLength());
}
} // namespace

CFindListing::CFindListing(const std::wstring& pattern)
    : m_hFind(INVALID_HANDLE_VALUE), m_bHasEntry(false), m_bOpensBySpelling(false), m_entry()
{
    m_hFind = FindFirstFileW(pattern.c_str(), &m_wideEntry);
    m_bHasEntry = m_hFind != INVALID_HANDLE_VALUE;
    if (m_bHasEntry)
        ConvertWideEntry();
}

CFindListing::~CFindListing()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        FindClose(m_hFind);
}

void CFindListing::MoveNext()
{
    // Once false the flag stays false, so FindNextFileW is never called on an invalid handle or
    // past the end.
    m_bHasEntry = m_bHasEntry && FindNextFileW(m_hFind, &m_wideEntry);
    if (m_bHasEntry)
        ConvertWideEntry();
}

void CFindListing::ConvertWideEntry()
{
    m_entry.dwFileAttributes = m_wideEntry.dwFileAttributes;
    m_entry.ftCreationTime = m_wideEntry.ftCreationTime;
    m_entry.ftLastAccessTime = m_wideEntry.ftLastAccessTime;
    m_entry.ftLastWriteTime = m_wideEntry.ftLastWriteTime;
    m_entry.nFileSizeHigh = m_wideEntry.nFileSizeHigh;
    m_entry.nFileSizeLow = m_wideEntry.nFileSizeLow;
    m_entry.dwReserved0 = m_wideEntry.dwReserved0;
    m_entry.dwReserved1 = m_wideEntry.dwReserved1;
    m_bOpensBySpelling = CopySpelling(m_wideEntry.cFileName, m_entry.cFileName);
    // The result is dropped here: only the long name decides whether the spelling opens the entry.
    CopySpelling(m_wideEntry.cAlternateFileName, m_entry.cAlternateFileName);
}
