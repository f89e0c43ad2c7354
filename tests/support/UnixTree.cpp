/*
 * Maps a Unix path from the environment onto drive Z: with backslashes.
 */
#include "tests/support/UnixTree.h"

#include <cstdlib>

std::string UnixTreeFolder(const char* pszVariable)
{
    const char* pszUnixPath = std::getenv(pszVariable);
    // An unset variable yields the drive's root, "Z:\".
    std::string strFolder = "Z:" + std::string(pszUnixPath != nullptr ? pszUnixPath : "");
    for (char& c : strFolder)
        if (c == '/')
            c = '\\';
    return strFolder + '\\';
}
