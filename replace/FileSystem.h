#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// The file operations that rewriting a file is made of, one call per step, so that each step
// can be made to fail in the tests. A failing call leaves its reason in GetLastError().
class CFileSystem
{
public:
    virtual ~CFileSystem() = default;

    virtual bool SetAttributes(const char* pszPath, DWORD dwAttributes) = 0;

    // Both open shared, so that other programs may go on reading and writing the file.
    // INVALID_HANDLE_VALUE on failure.
    virtual HANDLE OpenForReading(const char* pszPath) = 0;
    virtual HANDLE OpenForWriting(const char* pszPath) = 0;
    // Fails with ERROR_FILE_EXISTS rather than truncate a file that is already there.
    virtual HANDLE CreateExclusive(const char* pszPath) = 0;
    // The same, for a file that the system deletes as its handle closes, also when the process
    // is killed. Opened shared, so that it can be read meanwhile.
    virtual HANDLE CreateExclusiveUntilClosed(const char* pszPath) = 0;

    // What the system knows of an open file: its attributes, its volume and index, the
    // number of names that lead to it.
    virtual bool GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information) = 0;
    // What shows that a file has been written to since: its size and the time of its last
    // write. Cheaper than GetInformation, which asks for the volume too.
    virtual bool GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten) = 0;
    // The full path of the directory entry that an open file really is, after every link on
    // the way to it, without the "\\?\" prefix: a folder whose name the code page cannot
    // spell by its short name, a character of the file's own name that it lacks as '?'.
    virtual bool GetFinalPath(HANDLE hFile, std::string& strPath) = 0;

    virtual bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) = 0;
    virtual bool Write(HANDLE hFile, const char* pData, size_t nLength) = 0;
    virtual void Close(HANDLE hFile) = 0;

    // Writes the whole content of pszFrom into hTo, a file of our own just created empty and
    // open for writing.
    virtual bool WriteCopy(const char* pszFrom, HANDLE hTo) = 0;
    // Writes pszFrom's content over the content of hTo, an existing file open for writing, from
    // its start, and cuts it to that length, so that it stays the same file under every name it
    // has; flushed before it returns.
    virtual bool CopyInto(const char* pszFrom, HANDLE hTo) = 0;
    // Puts the replacement in the target's place in one step, the target's creation time,
    // attributes, security, short name and streams carried over where the system can:
    // afterwards the target holds either its old content or the whole replacement. Fails
    // with ERROR_UNABLE_TO_MOVE_REPLACEMENT when the target is gone and the replacement still
    // under its own name. Both paths are full paths.
    virtual bool Replace(const char* pszReplacement, const char* pszTarget) = 0;
    // Moves the replacement over the target in one step; the target keeps nothing of its own.
    virtual bool MoveOver(const char* pszReplacement, const char* pszTarget) = 0;
    // Moves a file to a name that leads to no file, in one step; fails with
    // ERROR_ALREADY_EXISTS rather than replace a file that the name leads to.
    virtual bool MoveTo(const char* pszFrom, const char* pszTo) = 0;
    virtual bool Delete(const char* pszPath) = 0;

    // The user's folder for temporary files, ending in a backslash; empty when the system
    // names none.
    virtual std::string TemporaryFolder() = 0;
};
