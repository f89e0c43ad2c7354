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
size_t RoomAfter(const WIN32_FIND_DATAA& entry) noexcept
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 + kLongestPlainShortName
                                                                    : 0;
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
    const bool bTooLong = nFolderLength + nLength + RoomAfter(entry) > kLongestAnsiPath;
    return bTooLong && std::strlen(pszShortName) < nLength ? pszShortName : entry.cFileName;
}
