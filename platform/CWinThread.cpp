#include "platform/CWinThread.h"

#include <process.h>

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    // _beginthreadex rather than CreateThread, so the C run time is set up for the thread.
    const uintptr_t hThread =
        ::_beginthreadex(lpSecurityAttrs, nStackSize, ThreadEntry, this, CREATE_SUSPENDED, nullptr);
    if (hThread == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(hThread);
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

// A C++ exception must not leave the thread procedure: should one escape, the program
// stops here.
unsigned __stdcall CWinThread::ThreadEntry(void* pThread) noexcept
{
    auto* pThis = static_cast<CWinThread*>(pThread);
    const UINT nResult = pThis->m_pfnThreadProc(pThis->m_pThreadParams);
    if (pThis->m_bAutoDelete)
        delete pThis;
    return nResult;
}
