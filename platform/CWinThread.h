#pragma once

#include "platform/CObject.h"

#include <windows.h>

typedef UINT (*AFX_THREADPROC)(LPVOID pParam);

// A worker thread running a thread procedure. With m_bAutoDelete TRUE the object deletes
// itself when its thread ends; with FALSE its owner deletes it, and m_hThread stays
// valid (and can be waited on) after the thread has ended.
class CWinThread : public CObject
{
public:
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // The thread always starts suspended; ResumeThread lets it run.
    BOOL CreateThread(UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs);
    DWORD ResumeThread();

    HANDLE m_hThread = nullptr;
    BOOL m_bAutoDelete = TRUE;

private:
    static unsigned __stdcall ThreadEntry(void* pThread) noexcept;

    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;
};

// Starts pfnThreadProc(pParam) on a new thread; with CREATE_SUSPENDED in dwCreateFlags it
// waits for ResumeThread. Returns null when the thread could not be created.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
