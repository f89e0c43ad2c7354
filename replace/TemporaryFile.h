#pragma once

#include "replace/FileSystem.h"

#include <string>
#include <string_view>

// A file that this program created under a name nobody else used, and deletes again on every
// way out unless it is kept. Never truncates or overwrites an existing file: it takes the
// first free name among NumberedFileName(base, nFirst), NumberedFileName(base, nFirst + 1)...
class CTemporaryFile
{
public:
    explicit CTemporaryFile(CFileSystem& fileSystem) : m_fileSystem(fileSystem) {}
    ~CTemporaryFile() { Discard(); }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    // An empty file open for writing, or INVALID_HANDLE_VALUE.
    HANDLE Create(std::string_view base, unsigned nFirst);
    // A copy of pszSource; false when it could not be made whole.
    bool CopyFrom(const char* pszSource, std::string_view base, unsigned nFirst);

    const char* Path() const { return m_strPath.c_str(); }

    // From now on the file is no longer this object's to delete.
    void Keep() { m_strPath.clear(); }
    void Discard();

private:
    CFileSystem& m_fileSystem;
    std::string m_strPath;
};
