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

    // An empty file open for writing, or INVALID_HANDLE_VALUE; the caller closes it.
    HANDLE Create(const NameSeries& names);
    // An empty file open for writing that this object holds open until it is discarded and
    // that the system deletes as that handle closes, even when the process is killed; the
    // caller must not close it. INVALID_HANDLE_VALUE on failure.
    HANDLE CreateHeldOpen(std::string_view base);
    // A copy of pszSource; false when it could not be made whole.
    bool CopyFrom(const char* pszSource, const NameSeries& names);

    const char* Path() const { return m_strPath.c_str(); }

    // From now on the file is no longer this object's to delete; never for one held open.
    void Keep() { m_strPath.clear(); }
    void Discard();

private:
    HANDLE CreateFirstFree(const NameSeries& names, bool bHeldOpen);

    CFileSystem& m_fileSystem;
    std::string m_strPath;
    HANDLE m_hHeld = INVALID_HANDLE_VALUE;
};
