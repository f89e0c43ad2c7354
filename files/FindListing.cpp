#include "files/FindListing.h"

#include "platform/AnsiCodePage.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace
{
// The pattern as the wide call takes it, within the length that the ANSI calls take; an
// empty result means that it does not fit.
std::wstring WidePattern(const CString& strPattern)
{
    wchar_t wszPattern[MAX_PATH];
    const int nLength =
        MultiByteToWideChar(CP_ACP, 0, strPattern, -1, wszPattern, static_cast<int>(MAX_PATH));
    return nLength > 0 ? std::wstring(wszPattern, nLength - 1) : std::wstring();
}

// A Unix name may hold a backslash, which Wine lists as it is: a path with it would lead into a
// subfolder, to another file. As '?' it names nothing, like a character outside the code page.
// It is replaced before the conversion: in a double-byte code page the second byte of a
// character can be that of a backslash.
std::string NameText(const wchar_t* pwszName)
{
    if (std::wcschr(pwszName, L'\\') == nullptr)
        return ExactAnsiText(pwszName);
    std::wstring name(pwszName);
    std::replace(name.begin(), name.end(), L'\\', L'?');
    return ExactAnsiText(name);
}

template <size_t nCapacity> void CopyName(const wchar_t* pwszName, char (&szName)[nCapacity])
{
    const std::string strName = NameText(pwszName);
    const size_t nLength = std::min(strName.size(), nCapacity - 1);
    std::memcpy(szName, strName.data(), nLength);
    szName[nLength] = '\0';
}
} // namespace

// The listing is read in UTF-16 and its names given to the code page by ExactAnsiText: the
// ANSI listing would spell a character outside the code page by its best fit where it has one,
// so that a name such as "māja.txt" would read "maja.txt", which opens nothing or another
// file; with '?' in it, the walk knows to take the short name.
CFindListing::CFindListing(const CString& strPattern)
    : m_hFind(INVALID_HANDLE_VALUE), m_bHasEntry(false), m_entry()
{
    const std::wstring pattern = WidePattern(strPattern);
    if (pattern.empty())
        return;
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
    CopyName(m_wideEntry.cFileName, m_entry.cFileName);
    CopyName(m_wideEntry.cAlternateFileName, m_entry.cAlternateFileName);
}
