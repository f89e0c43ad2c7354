#pragma once

#include "replace/FileSystem.h"

#include <functional>
#include <string>
#include <string_view>

// A file that this program created under a name nobody else used, and deletes again on every
// way out unless it is kept. Never truncates or overwrites an existing file: it takes the
// first free name of a series, names(0), names(1)... by default
// NumberedFileName(base, 0), NumberedFileName(base, 1)...
class CTemporaryFile
{
public:
    using NameSeries = std::function<std::string(unsigned nNumber)>;

    explicit CTemporaryFile(CFileSystem& fileSystem) : m_fileSystem(fileSystem) {}
    ~CTemporaryFile() { Discard(); }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    // An empty file open for writing, or INVALID_HANDLE_VALUE.
    HANDLE Create(std::string_view base);
    HANDLE Create(const NameSeries& names);
    // A copy of pszSource; false when it could not be made whole.
    bool CopyFrom(const char* pszSource, const NameSeries& names);

    const char* Path() const { return m_strPath.c_str(); }

    // From now on the file is no longer this object's to delete.
    void Keep() { m_strPath.clear(); }
    void Discard();

private:
    CFileSystem& m_fileSystem;
    std::string m_strPath;
};
