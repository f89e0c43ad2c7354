/*
 * Turns file operations into Win32 calls on raw handles, which the caller keeps and ends with
 * Close. Failure shows in the return value: INVALID_HANDLE_VALUE from an opening call, false from
 * a read, write or copy, an empty string from TemporaryFolder. Both copying methods rewind their
 * source and then share one private loop.
 */
#pragma once

#include "replace/FileSystem.h"

// The file operations on the real file system. Holds no state, so one instance serves all.
class CWin32FileSystem : public CFileSystem
{
public:
    static CWin32FileSystem& Instance();

    HANDLE OpenForReading(const wchar_t* pszPath) override;
    HANDLE OpenForWriting(const wchar_t* pszPath) override;
    HANDLE CreateExclusive(const wchar_t* pszPath, bool bEncrypted) override;
    HANDLE CreateExclusiveUntilClosed(const wchar_t* pszPath, bool bEncrypted) override;
    bool GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information) override;
    bool GetIdentity(HANDLE hFile, CFileIdentity& identity) override;
    bool GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten) override;
    bool GetFinalPath(HANDLE hFile, std::wstring& path) override;
    bool NewFilesCanCarryAccess() override;
    bool CarriesWhatTheFileHas(HANDLE hFile, HANDLE hCopy) override;
    bool SetAttributesAndCreationTime(HANDLE hFile, DWORD dwAttributes,
                                      const FILETIME& ftCreated) override;
    // One call reads at most 1 GiB, so a caller loops until a successful read leaves nGot at 0,
    // the end of the file.
    bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) override;
    bool Write(HANDLE hFile, const char* pData, size_t nLength) override;
    bool Flush(HANDLE hFile) override;
    bool Rewind(HANDLE hFile) override;
    void Close(HANDLE hFile) override;
    bool WriteCopy(HANDLE hFrom, HANDLE hTo) override;
    // Also cuts hTo where the copy ends: 10 bytes copied over 25 leave 10.
    bool CopyInto(HANDLE hFrom, HANDLE hTo) override;
    bool MoveOver(const wchar_t* pszReplacement, const wchar_t* pszTarget) override;
    bool Delete(const wchar_t* pszPath) override;
    void Pause(DWORD dwMilliseconds) override;
    std::wstring TemporaryFolder() override;

private:
    // Starts where both handles stand, so the callers rewind first.
    bool CopyContent(HANDLE hFrom, HANDLE hTo);
};
