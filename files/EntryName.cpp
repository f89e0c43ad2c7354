#include "files/EntryName.h"

#include <cstring>

const char* EntryName(const WIN32_FIND_DATAA& entry) noexcept
{
    const bool bUnrepresentable = std::strchr(entry.cFileName, '?') != nullptr;
    return bUnrepresentable && entry.cAlternateFileName[0] != '\0' ? entry.cAlternateFileName
                                                                   : entry.cFileName;
}
