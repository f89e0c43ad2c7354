#pragma once

#include "files/FileIdentity.h"

#include <windows.h>

#include <cstddef>
#include <string>

// The file operations that rewriting a file is made of, one call per step, so that each step
// can be made to fail in the tests. A failing call leaves its reason in GetLastError(). Paths
// are UTF-16 paths that open their files (FilePath::Openable), or relative ones.
class CFileSystem
{
public:
    virtual ~CFileSystem() = default;

    // Both open shared, so that other programs may go on reading and writing the file; a
    // file opened for writing can be read through the same handle. INVALID_HANDLE_VALUE on
    // failure.
    virtual HANDLE OpenForReading(const wchar_t* pszPath) = 0;
    virtual HANDLE OpenForWriting(const wchar_t* pszPath) = 0;
    // Fails with ERROR_FILE_EXISTS rather than truncate a file that is already there. With
    // bEncrypted the system is asked to encrypt the new file; whether it did, its attributes
    // tell.
    virtual HANDLE CreateExclusive(const wchar_t* pszPath, bool bEncrypted) = 0;
    // The same, for a file that the system deletes as its handle closes, also when the process
    // is killed; it can be read back through its handle.
    virtual HANDLE CreateExclusiveUntilClosed(const wchar_t* pszPath, bool bEncrypted) = 0;

    // What the system knows of an open file: its attributes, times and size, the number of
    // names that lead to it; not its volume serial and index, which GetIdentity gives.
    virtual bool GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information) = 0;
    // CFileIdentity::Read: under Wine a round trip to another process for the volume serial.
    virtual bool GetIdentity(HANDLE hFile, CFileIdentity& identity) = 0;
    // What shows that a file has been written to since: its size and the time of its last
    // write.
    virtual bool GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten) = 0;
    // The full path of the directory entry that an open file really is, after every link on
    // the way to it (FilePath::RealPathOf).
    virtual bool GetFinalPath(HANDLE hFile, std::wstring& path) = 0;

    // Whether this system can show, for a file and a new file, that the new one carries all
    // that decides who may read, write and run the file (see CarriesWhatTheFileHas). Under
    // Wine it cannot: a new file gets the Unix mode of a new file, whatever the old one had.
    virtual bool NewFilesCanCarryAccess() = 0;
    // Whether hCopy, a file just made beside hFile, carries all that hFile has beyond its
    // content: the same owner, group and access list, and hFile has no named streams. False
    // also when the system cannot tell.
    virtual bool CarriesWhatTheFileHas(HANDLE hFile, HANDLE hCopy) = 0;
    // Gives an open file the attributes and creation time of the file whose place it takes.
    virtual bool SetAttributesAndCreationTime(HANDLE hFile, DWORD dwAttributes,
                                              const FILETIME& ftCreated) = 0;

    virtual bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) = 0;
    virtual bool Write(HANDLE hFile, const char* pData, size_t nLength) = 0;
    // Puts everything written to the file on the disk before it returns.
    virtual bool Flush(HANDLE hFile) = 0;
    // Goes back to the file's start, for a read from its first byte.
    virtual bool Rewind(HANDLE hFile) = 0;
    virtual void Close(HANDLE hFile) = 0;

    // Writes the whole content of hFrom, read from its start, into hTo, a file of our own just
    // created empty and open for writing.
    virtual bool WriteCopy(HANDLE hFrom, HANDLE hTo) = 0;
    // Writes the whole content of hFrom, read from its start, over the content of hTo, an
    // existing file open for writing, from its start, and cuts it to that length, so that it
    // stays the same file under every name it has.
    virtual bool CopyInto(HANDLE hFrom, HANDLE hTo) = 0;
    // Renames the replacement onto the target's name in one step, the old target going with
    // it. Both paths are full paths.
    virtual bool MoveOver(const wchar_t* pszReplacement, const wchar_t* pszTarget) = 0;
    virtual bool Delete(const wchar_t* pszPath) = 0;

    // Waits, for a file that another program holds for a moment.
    virtual void Pause(DWORD dwMilliseconds) = 0;

    // The user's folder for temporary files, ending in a backslash; empty when the system
    // names none.
    virtual std::wstring TemporaryFolder() = 0;
};
