#pragma once

#include "replace/BackOff.h"
#include "replace/FileSystem.h"

#include <functional>
#include <string>
#include <string_view>

// A file that this program created under a name nobody else used, and deletes again on every
// way out unless it is kept. Never truncates or overwrites an existing file: it takes the
// first free name of a series, names(0), names(1)... by default
// NumberedFileName(base, 0), NumberedFileName(base, 1)... A file asked for encrypted is made
// encrypted or not at all, so that no copy of an encrypted file's content lies in the clear.
class CTemporaryFile
{
public:
    using NameSeries = std::function<std::wstring(unsigned nNumber)>;

    CTemporaryFile(CFileSystem& fileSystem, const CBackOff& backOff)
        : m_fileSystem(fileSystem), m_backOff(backOff)
    {
    }
    ~CTemporaryFile() { Discard(); }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    // An empty file open for writing, or INVALID_HANDLE_VALUE; the caller closes it.
    HANDLE Create(const NameSeries& names, bool bEncrypted);
    // An empty file open for writing that this object holds open until it is discarded and
    // that the system deletes as that handle closes, even when the process is killed; the
    // caller must not close it. INVALID_HANDLE_VALUE on failure.
    HANDLE CreateHeldOpen(std::wstring_view base, bool bEncrypted);
    // A whole copy of the file open as hSource, on the disk before this returns; false when it
    // could not be made so.
    bool CopyFrom(HANDLE hSource, const NameSeries& names, bool bEncrypted);

    const wchar_t* Path() const { return m_path.c_str(); }
    // The handle of a file held open.
    HANDLE HeldHandle() const { return m_hHeld; }

    // From now on the file is no longer this object's to delete; never for one held open.
    void Keep() { m_path.clear(); }
    void Discard();

private:
    HANDLE CreateFirstFree(const NameSeries& names, bool bEncrypted, bool bHeldOpen);
    bool EncryptedWhereAsked(HANDLE hFile, bool bEncrypted);

    CFileSystem& m_fileSystem;
    const CBackOff& m_backOff;
    std::wstring m_path;
    HANDLE m_hHeld = INVALID_HANDLE_VALUE;
};
