#include "files/FindListing.h"

CFindListing::CFindListing(const CString& strPattern) noexcept
    : m_hFind(FindFirstFileA(strPattern, &m_entry)), m_bHasEntry(m_hFind != INVALID_HANDLE_VALUE)
{
}

CFindListing::~CFindListing()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        FindClose(m_hFind);
}

void CFindListing::MoveNext() noexcept
{
    m_bHasEntry = m_bHasEntry && FindNextFileA(m_hFind, &m_entry);
}
