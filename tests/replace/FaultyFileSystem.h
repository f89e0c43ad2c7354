#pragma once

#include "replace/Win32FileSystem.h"

#include <atomic>
#include <map>

// The real file system with one chosen call made to fail the way a full disk or a locked file
// makes it fail: a write or a copy that breaks off has already put part of its bytes on disk.
class CFaultyFileSystem : public CWin32FileSystem
{
public:
    enum class Step
    {
        Open,
        Create,
        Read,
        Write,
        CopyOver,
        SetAttributes,
        Replace,
    };

    // The nCall-th call (counted from 1) of the step fails.
    void FailAt(Step step, int nCall)
    {
        m_failingStep = step;
        m_nFailingCall = nCall;
    }

    // The nCall-th read raises the cancel flag, as the user would while a file is scanned.
    void CancelDuringRead(int nCall, std::atomic<bool>& bCancel)
    {
        m_nCancellingRead = nCall;
        m_pCancel = &bCancel;
    }

    int Calls(Step step) const;

    HANDLE OpenForReading(const char* pszPath) override;
    HANDLE CreateExclusive(const char* pszPath) override;
    bool Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot) override;
    bool Write(HANDLE hFile, const char* pData, size_t nLength) override;
    bool CopyOver(const char* pszFrom, const char* pszTo) override;
    bool SetAttributes(const char* pszPath, DWORD dwAttributes) override;
    bool Replace(const char* pszReplacement, const char* pszTarget) override;

private:
    // Counts the call and tells whether it is the one to fail.
    bool Fails(Step step);

    std::map<Step, int> m_calls;
    Step m_failingStep = Step::Open;
    int m_nFailingCall = 0;
    int m_nCancellingRead = 0;
    std::atomic<bool>* m_pCancel = nullptr;
};
