#include "files/EntryName.h"

#include <cstring>

namespace
{
bool IsTooLong(const WIN32_FIND_DATAA& entry, size_t nFolderLength) noexcept
{
    const size_t nListing = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 2 : 0;
    return nFolderLength + std::strlen(entry.cFileName) + nListing > kLongestAnsiPath;
}
} // namespace

const char* EntryName(const WIN32_FIND_DATAA& entry, size_t nFolderLength) noexcept
{
    const bool bUnopenable =
        std::strchr(entry.cFileName, '?') != nullptr || IsTooLong(entry, nFolderLength);
    return bUnopenable && entry.cAlternateFileName[0] != '\0' ? entry.cAlternateFileName
                                                              : entry.cFileName;
}
