#pragma once

#include "replace/Win32FileSystem.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The real file system with chosen calls made to fail the way a full disk or a locked file
// makes them fail: a write or a copy that breaks off has already put part of its bytes on
// disk. It names no temporary folder unless given one, so that a working file that cannot be
// created in the current directory is a failure, as a step of its own. It keeps a log of the
// steps that change or flush a file, and it counts the waits for a held file without waiting.
class CFaultyFileSystem : public CWin32FileSystem
{
public:
    enum class Step
    {
        Open,
        OpenForWriting,
        Create,
        Information,
        SizeAndTime,
        FinalPath,
        Carries,
        SetAttributes,
        Read,
        Write,
        Flush,
        Rewind,
        WriteCopy,
        CopyInto,
        MoveOver,
        Delete,
    };

    // The nCall-th call (counted from 1) of the step fails; several calls may be chosen.
    void FailAt(Step step, int nCall) { m_failingCalls.insert({step, nCall}); }
    // The nCall-th call of the step fails with dwError, after doing what the real system
    // does when it fails so (run first).
    void FailAt(Step step, int nCall, DWORD dwError, std::function<void()> run)
    {
        FailAt(step, nCall);
        m_dwError = dwError;
        m_runOnFailure = std::move(run);
    }

    // Every call of the step from the nCall-th on fails with dwError, as when another program
    // holds the file from then on.
    void FailFrom(Step step, int nCall, DWORD dwError) { m_failingFrom[step] = {nCall, dwError}; }

    // Just before the nCall-th call of the step, run does what another program does
    // meanwhile; the call then goes on.
    void RunBefore(Step step, int nCall, std::function<void()> run)
    {
        m_runBefore[{step, nCall}] = std::move(run);
    }

    // The nCall-th read raises the cancel flag, as the user would while a file is scanned.
    void CancelDuringRead(int nCall, std::atomic<bool>& bCancel)
    {
        m_nCancellingRead = nCall;
        m_pCancel = &bCancel;
    }

    // Makes the system one that can show what a new file carries (Windows) or one that
    // cannot (Wine), and, where it can, whether a copy carries what its file has.
    void SetNewFilesCanCarryAccess(bool bCan, bool bCopiesCarry = true)
    {
        m_bNewFilesCanCarry = bCan;
        m_bCopiesCarry = bCopiesCarry;
    }

    // The file of this name reports itself encrypted; a file made encrypted is so only where
    // the volume encrypts.
    void SetEncrypted(std::string strName, bool bVolumeEncrypts)
    {
        m_encryptedNames.insert(std::move(strName));
        m_bVolumeEncrypts = bVolumeEncrypts;
    }

    // What the system gives for a file's identity: what the real system gives, or ids that
    // file systems without them give (CFileIdentity::IsTrusted), or a new one at every open.
    enum class Identities
    {
        Real,
        AllZero,
        AllOnes,
        SharedUntrusted,
        NewAtEveryOpen,
    };
    void ForceIdentities(Identities identities) { m_identities = identities; }

    int Calls(Step step) const;
    // The steps that create, write, flush, rename or delete, in their order, each with the
    // name of the file it was made on: "Flush a.txt.~old", "Create temp.txt encrypted".
    const std::vector<std::string>& Log() const { return m_log; }
    DWORD PausedMilliseconds() const { return m_dwPaused; }

    // folder ends in a backslash.
    void SetTemporaryFolder(std::wstring folder) { m_temporaryFolder = std::move(folder); }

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
    bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) override;
    bool Write(HANDLE hFile, const char* pData, size_t nLength) override;
    bool Flush(HANDLE hFile) override;
    bool Rewind(HANDLE hFile) override;
    bool WriteCopy(HANDLE hFrom, HANDLE hTo) override;
    bool CopyInto(HANDLE hFrom, HANDLE hTo) override;
    bool MoveOver(const wchar_t* pszReplacement, const wchar_t* pszTarget) override;
    bool Delete(const wchar_t* pszPath) override;
    void Pause(DWORD dwMilliseconds) override { m_dwPaused += dwMilliseconds; }
    std::wstring TemporaryFolder() override { return m_temporaryFolder; }

private:
    // Counts the call and tells whether it is one to fail.
    bool Fails(Step step);
    // Writes half of what a call that breaks off would have written, keeping its error.
    void WriteBrokenOff(HANDLE hTo, const char* pData, size_t nLength);
    HANDLE Opened(HANDLE hFile, const wchar_t* pszPath);
    HANDLE Created(HANDLE hFile, const wchar_t* pszPath, bool bEncrypted);
    void Note(const char* pszStep, HANDLE hFile);
    void Note(const char* pszStep, const wchar_t* pszPath);

    std::map<Step, int> m_calls;
    std::set<std::pair<Step, int>> m_failingCalls;
    std::map<Step, std::pair<int, DWORD>> m_failingFrom;
    std::map<std::pair<Step, int>, std::function<void()>> m_runBefore;
    DWORD m_dwError = ERROR_DISK_FULL;
    std::function<void()> m_runOnFailure;
    int m_nCancellingRead = 0;
    std::atomic<bool>* m_pCancel = nullptr;
    std::optional<bool> m_bNewFilesCanCarry;
    bool m_bCopiesCarry = true;
    std::map<HANDLE, std::string> m_names;
    std::set<std::string> m_encryptedNames;
    bool m_bVolumeEncrypts = false;
    std::set<HANDLE> m_encryptedFiles;
    std::vector<std::string> m_log;
    DWORD m_dwPaused = 0;
    Identities m_identities = Identities::Real;
    BYTE m_nextId = 1;
    std::wstring m_temporaryFolder;
};
