#pragma once

#include "replace/Win32FileSystem.h"

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

// The real file system with chosen calls made to fail the way a full disk or a locked file
// makes them fail: a write or a copy that breaks off has already put part of its bytes on
// disk. It names no temporary folder unless given one, so that a working file that cannot be
// created in the current directory is a failure, as a step of its own.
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
        Read,
        Write,
        WriteCopy,
        CopyInto,
        SetAttributes,
        Replace,
        MoveOver,
        MoveTo,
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

    int Calls(Step step) const;

    // strFolder ends in a backslash.
    void SetTemporaryFolder(std::string strFolder) { m_strTemporaryFolder = std::move(strFolder); }

    HANDLE OpenForReading(const char* pszPath) override;
    HANDLE OpenForWriting(const char* pszPath) override;
    HANDLE CreateExclusive(const char* pszPath) override;
    HANDLE CreateExclusiveUntilClosed(const char* pszPath) override;
    bool GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information) override;
    bool GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten) override;
    bool GetFinalPath(HANDLE hFile, std::string& strPath) override;
    bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) override;
    bool Write(HANDLE hFile, const char* pData, size_t nLength) override;
    bool WriteCopy(const char* pszFrom, HANDLE hTo) override;
    bool CopyInto(const char* pszFrom, HANDLE hTo) override;
    bool SetAttributes(const char* pszPath, DWORD dwAttributes) override;
    bool Replace(const char* pszReplacement, const char* pszTarget) override;
    bool MoveOver(const char* pszReplacement, const char* pszTarget) override;
    bool MoveTo(const char* pszFrom, const char* pszTo) override;
    std::string TemporaryFolder() override { return m_strTemporaryFolder; }

private:
    // Counts the call and tells whether it is one to fail.
    bool Fails(Step step);
    // False when the copy into hTo is one to fail, after it has written a few bytes over the
    // start of its file.
    bool CopyIntoGoesOn(HANDLE hTo);

    std::map<Step, int> m_calls;
    std::set<std::pair<Step, int>> m_failingCalls;
    std::map<std::pair<Step, int>, std::function<void()>> m_runBefore;
    DWORD m_dwError = ERROR_DISK_FULL;
    std::function<void()> m_runOnFailure;
    int m_nCancellingRead = 0;
    std::atomic<bool>* m_pCancel = nullptr;
    std::string m_strTemporaryFolder;
};
