#pragma once

#include <windows.h>

#include <string>

// Where a benchmark keeps its generated trees, ending in a backslash: the folder named as
// its first argument, or "trees" beside the program, so that runs from anywhere share them.
inline std::string TreesFolder(int argc, char** argv)
{
    if (argc > 1)
        return std::string(argv[1]) + "\\";
    char szPath[MAX_PATH + 1];
    const DWORD dwLength = ::GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    if (dwLength == 0 || dwLength > MAX_PATH)
        return ".\\trees\\";
    const std::string strPath(szPath, dwLength);
    return strPath.substr(0, strPath.find_last_of('\\') + 1) + "trees\\";
}
