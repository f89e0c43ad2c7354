#pragma once

#include <windows.h>

#include <cstddef>

// The file operations that rewriting a file is made of, one call per step, so that each step
// can be made to fail in the tests. A failing call leaves its reason in GetLastError().
class CFileSystem
{
public:
    virtual ~CFileSystem() = default;

    // INVALID_FILE_ATTRIBUTES when the file is missing or cannot be examined.
    virtual DWORD GetAttributes(const char* pszPath) = 0;
    virtual bool SetAttributes(const char* pszPath, DWORD dwAttributes) = 0;

    // Both open shared, so that other programs may go on reading and writing the file.
    // INVALID_HANDLE_VALUE on failure.
    virtual HANDLE OpenForReading(const char* pszPath) = 0;
    // Fails with ERROR_FILE_EXISTS rather than truncate a file that is already there.
    virtual HANDLE CreateExclusive(const char* pszPath) = 0;

    virtual bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) = 0;
    virtual bool Write(HANDLE hFile, const char* pData, size_t nLength) = 0;
    virtual void Close(HANDLE hFile) = 0;

    // Copies over pszTo, which must be a file of our own: the copy truncates it first.
    virtual bool CopyOver(const char* pszFrom, const char* pszTo) = 0;
    // Puts the replacement in the target's place in one step: afterwards the target holds
    // either its old content or the whole replacement.
    virtual bool Replace(const char* pszReplacement, const char* pszTarget) = 0;
    virtual bool Delete(const char* pszPath) = 0;
};
