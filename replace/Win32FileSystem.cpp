#include "replace/Win32FileSystem.h"

#include <algorithm>

namespace
{
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile take a DWORD count.
constexpr size_t kLargestTransfer = 1u << 30;
} // namespace

CWin32FileSystem& CWin32FileSystem::Instance()
{
    static CWin32FileSystem fileSystem;
    return fileSystem;
}

DWORD CWin32FileSystem::GetAttributes(const char* pszPath)
{
    return GetFileAttributesA(pszPath);
}

bool CWin32FileSystem::SetAttributes(const char* pszPath, DWORD dwAttributes)
{
    return SetFileAttributesA(pszPath, dwAttributes) != FALSE;
}

HANDLE CWin32FileSystem::OpenForReading(const char* pszPath)
{
    return CreateFileA(pszPath, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

HANDLE CWin32FileSystem::CreateExclusive(const char* pszPath)
{
    return CreateFileA(pszPath, GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool CWin32FileSystem::Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot)
{
    DWORD dwRead = 0;
    const BOOL bRead =
        ReadFile(hFile, pBuffer, static_cast<DWORD>(std::min(nCapacity, kLargestTransfer)), &dwRead,
                 nullptr);
    nGot = dwRead;
    return bRead != FALSE;
}

bool CWin32FileSystem::Write(HANDLE hFile, const char* pData, size_t nLength)
{
    while (nLength > 0)
    {
        DWORD dwWritten = 0;
        if (!WriteFile(hFile, pData, static_cast<DWORD>(std::min(nLength, kLargestTransfer)),
                       &dwWritten, nullptr) ||
            dwWritten == 0)
            return false;
        pData += dwWritten;
        nLength -= dwWritten;
    }
    return true;
}

void CWin32FileSystem::Close(HANDLE hFile)
{
    CloseHandle(hFile);
}

bool CWin32FileSystem::CopyOver(const char* pszFrom, const char* pszTo)
{
    return CopyFileA(pszFrom, pszTo, FALSE) != FALSE;
}

bool CWin32FileSystem::Replace(const char* pszReplacement, const char* pszTarget)
{
    return MoveFileExA(pszReplacement, pszTarget,
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool CWin32FileSystem::Delete(const char* pszPath)
{
    return DeleteFileA(pszPath) != FALSE;
}
