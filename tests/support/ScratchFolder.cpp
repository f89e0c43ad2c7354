#include "tests/support/ScratchFolder.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
// The long form lets the folder hold paths that exceed MAX_PATH.
std::filesystem::path LongForm(const std::string& strPath)
{
    // The prefix also turns off the system's clean-up of paths, so strPath must be absolute and
    // use backslashes, without "." or ".." parts: C:\t\a becomes \\?\C:\t\a.
    return std::filesystem::path("\\\\?\\" + strPath);
}

// Removes a folder and everything in it; a link to a folder goes as a link, what it leads to
// stays.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW entry;
    const HANDLE hFind = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            const DWORD dwAttributes = entry.dwFileAttributes;
            if ((dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ::DeleteFileW(path.c_str());
            else if ((dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
                ::RemoveDirectoryW(path.c_str());
            else
                RemoveTree(path);
        } while (::FindNextFileW(hFind, &entry));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryW(folder.c_str());
}

std::string CurrentDirectory()
{
    char szPath[MAX_PATH];
    const DWORD dwLength = ::GetCurrentDirectoryA(MAX_PATH, szPath);
    if (dwLength == 0 || dwLength >= MAX_PATH)
        throw std::runtime_error("GetCurrentDirectoryA failed");
    return szPath;
}
} // namespace

// Wine reuses process ids from run to run: the folder is created exclusively, so that one
// left behind by an earlier run never becomes this one. Its name is a valid short name, so
// that it has no other: Wine makes short names by hashing the long ones, and the hashes of the
// many scratch folders in the temporary folder meet, so that a test's path by short names could
// lead into another test's folder.
CScratchFolder::CScratchFolder()
{
    char szTemp[MAX_PATH + 1];
    const DWORD dwLength = ::GetTempPathA(sizeof szTemp, szTemp);
    if (dwLength == 0 || dwLength > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    static int s_nFolders = 0;
    while (m_strRoot.empty())
    {
        char szName[16];
        std::snprintf(szName, sizeof szName, "tv%04lx%02x", ::GetCurrentProcessId(),
                      static_cast<unsigned>(++s_nFolders));
        const std::string strPath = std::string(szTemp) + szName;
        if (::CreateDirectoryA(strPath.c_str(), nullptr))
            m_strRoot = strPath + "\\";
        else if (::GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + strPath);
    }
}

// Read-only files a test made go too. Nothing may throw here: a folder that cannot be
// listed (tests make such folders) only keeps what is in it. std::filesystem's removal left
// every tree deeper than MAX_PATH behind; the wide calls under the "\\?\" prefix reach it.
CScratchFolder::~CScratchFolder()
{
    const std::wstring root = LongForm(m_strRoot).wstring();
    RemoveTree(root.substr(0, root.size() - 1));
}

// Creates missing parents too; a folder that already exists is no error.
void CScratchFolder::AddFolder(const std::string& strRelative) const
{
    std::filesystem::create_directories(LongForm(m_strRoot + strRelative));
}

// nSize must not be negative, as the cast would turn it into a huge length.
void CScratchFolder::AddFile(const std::string& strRelative, int nSize) const
{
    Put(strRelative, std::string(static_cast<size_t>(nSize), 'x'));
}

void CScratchFolder::Put(const std::string& strRelative, const std::string& strContent) const
{
    Write(LongForm(m_strRoot + strRelative), strContent);
}

// Joins as a wide path, so names beyond the code page survive. The name must be relative: one with
// a root would replace the folder's.
void CScratchFolder::Put(const std::wstring& relative, const std::string& strContent) const
{
    Write(LongForm(m_strRoot) / relative, strContent);
}

// The result carries no long-form prefix, unlike the paths used for the files here.
std::wstring CScratchFolder::WidePath(const std::wstring& relative) const
{
    return std::filesystem::path(m_strRoot).wstring() + relative;
}

void CScratchFolder::Write(const std::filesystem::path& path, const std::string& strContent)
{
    // Lets a test put a file straight into folders that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << strContent;
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::string CScratchFolder::Get(const std::string& strRelative) const
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream file(LongForm(m_strRoot + strRelative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> CScratchFolder::Files(const std::string& strRelative) const
{
    std::string strFolder = m_strRoot + strRelative;
    // The length of the folder with its backslash is cut from each path below: for the folder sub,
    // the file sub\a\b.txt is listed as a\b.txt. An empty strRelative leaves the root, which
    // already ends in one.
    if (strFolder.back() != '\\')
        strFolder += '\\';
    const std::filesystem::path folder = LongForm(strFolder);
    std::vector<std::string> files;
    // Goes through all levels, and throws when the folder does not exist or cannot be read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().string().substr(folder.string().size()));
    // The order in which the file system lists entries is not fixed, so sorting makes the result
    // comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// The old directory is stored before the body changes it, for the destructor to restore.
CCurrentDirectory::CCurrentDirectory(const std::string& strFolder)
    : m_strPrevious(CurrentDirectory())
{
    if (!::SetCurrentDirectoryA(strFolder.c_str()))
        throw std::runtime_error("cannot make " + strFolder + " the current directory");
}

CCurrentDirectory::~CCurrentDirectory()
{
    ::SetCurrentDirectoryA(m_strPrevious.c_str());
}
