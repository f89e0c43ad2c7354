/*
 * Makes a new folder under the system's temporary directory the current directory of the process,
 * and undoes that on destruction. Put and Get open names relative to the current directory, so
 * they reach the folder only as long as nobody changes that directory, while Files lists it by its
 * full path.
 */
#include "tests/replace/ScratchFolder.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace
{
std::string CurrentDirectory()
{
    char szPath[MAX_PATH];
    const DWORD dwLength = GetCurrentDirectoryA(MAX_PATH, szPath);
    // The call returns 0 on failure and the size it would need when the buffer is too small, so
    // both cases are caught here.
    if (dwLength == 0 || dwLength >= MAX_PATH)
        throw std::runtime_error("GetCurrentDirectoryA failed");
    return szPath;
}
} // namespace

CScratchFolder::CScratchFolder() : m_strPreviousDirectory(CurrentDirectory())
{
    char szTempPath[MAX_PATH];
    if (GetTempPathA(MAX_PATH, szTempPath) == 0)
        throw std::runtime_error("GetTempPathA failed");
    // Counts up until a name is free. Only a name already taken leads to another try; other errors
    // throw, as they would otherwise repeat forever.
    for (unsigned nNumber = 0; m_strPath.empty(); ++nNumber)
    {
        std::ostringstream path;
        path << szTempPath << "rewrite-" << GetCurrentProcessId() << '-' << nNumber;
        if (CreateDirectoryA(path.str().c_str(), nullptr))
            m_strPath = path.str();
        else if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("CreateDirectoryA failed");
    }
    if (!SetCurrentDirectoryA(m_strPath.c_str()))
        throw std::runtime_error("SetCurrentDirectoryA failed");
}

CScratchFolder::~CScratchFolder()
{
    // Must come first: Windows does not remove a folder that is the current directory of a
    // process.
    SetCurrentDirectoryA(m_strPreviousDirectory.c_str());
    for (const std::string& strName : Files())
    {
        const std::string strPath = m_strPath + "\\" + strName;
        // DeleteFileA refuses a read-only file, so the attribute is cleared before.
        SetFileAttributesA(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(strPath.c_str());
    }
    RemoveDirectoryA(m_strPath.c_str());
}

void CScratchFolder::Put(const std::string& strName, const std::string& strContent)
{
    std::ofstream file(strName, std::ios::binary | std::ios::trunc);
    file << strContent;
    // Flushing brings out a failed open as well as a failed write, which the buffered output could
    // still hide.
    if (!file.flush())
        throw std::runtime_error("cannot write " + strName);
}

std::string CScratchFolder::Get(const std::string& strName)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(strName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> CScratchFolder::Files() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    const HANDLE hFind = FindFirstFileA((m_strPath + "\\*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already filled in the first entry, so the test comes last. The entries
    // "." and ".." are folders and drop out below.
    do
    {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(data.cFileName);
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    std::sort(names.begin(), names.end());
    return names;
}
