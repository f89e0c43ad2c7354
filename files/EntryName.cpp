#include "files/EntryName.h"

#include <cstring>

namespace
{
// The longest name that a file system gives no short name of its own: eight characters, a dot
// and three more.
constexpr size_t kLongestPlainShortName = 12;

// What an entry's path must leave room for. A folder's, for a name in it that has no short name
// to stand in for it (which covers the "\*" of its listing): past that, only the folder's own
// short name brings such a file within reach.
size_t RoomAfter(bool bFolder) noexcept
{
    return bFolder ? 1 + kLongestPlainShortName : 0;
}
} // namespace

const char* EntryName(const WIN32_FIND_DATAA& entry, size_t nFolderLength) noexcept
{
    const char* pszShortName = entry.cAlternateFileName;
    if (pszShortName[0] == '\0')
        return entry.cFileName;
    if (std::strchr(entry.cFileName, '?') != nullptr)
        return pszShortName;
    const size_t nLength = std::strlen(entry.cFileName);
    const bool bFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool bTooLong = nFolderLength + nLength + RoomAfter(bFolder) > kLongestAnsiPath;
    return bTooLong && std::strlen(pszShortName) < nLength ? pszShortName : entry.cFileName;
}

CString WalkedFolder(const CString& strFolder)
{
    // The folder's path ends in its backslash, which the room after it counts already.
    const size_t nLength = static_cast<size_t>(strFolder.GetLength());
    if (nLength == 0 || nLength - 1 + RoomAfter(true) <= kLongestAnsiPath)
        return strFolder;
    char szShort[MAX_PATH];
    const DWORD nShort = ::GetShortPathNameA(strFolder, szShort, MAX_PATH);
    if (nShort == 0 || nShort >= nLength)
        return strFolder;
    return CString(szShort, static_cast<int>(nShort));
}
