#pragma once

#include <windows.h>

#include <cstring>
#include <string>

// What one "*" listing of every folder of a tree sees: the least any search of "*.*" has to
// do, and so the floor the search benchmarks measure against.
struct TreeCount
{
    int nFiles = 0;
    int nFolders = 0;
};

// Lists strFolder (ending in a backslash) and every folder below it once, counting into count.
inline void ListAll(const std::string& strFolder, TreeCount& count)
{
    ++count.nFolders;
    WIN32_FIND_DATAA entry;
    const HANDLE hFind = ::FindFirstFileA((strFolder + "*").c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++count.nFiles;
        else if (std::strcmp(entry.cFileName, ".") != 0 && std::strcmp(entry.cFileName, "..") != 0)
            ListAll(strFolder + entry.cFileName + '\\', count);
    } while (::FindNextFileA(hFind, &entry));
    ::FindClose(hFind);
}
