#include "dialogs/OstrelDlg.h"
#include "platform/CWinThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

namespace
{
std::atomic<int> g_nRuns{0};

UINT CountRun(LPVOID pParam)
{
    ++g_nRuns;
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(pParam));
}
} // namespace

// The dialog relies on this: nothing runs before ResumeThread, and the object and its
// handle outlive the thread so that the handle can be waited on at any later time.
TEST(WorkerThreadTest, SuspendedThreadRunsOnResumeAndStaysWaitableAfterItEnds)
{
    g_nRuns = 0;
    CWinThread* pThread = AfxBeginThread(CountRun, reinterpret_cast<LPVOID>(UINT_PTR{42}),
                                         THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(pThread, nullptr);
    pThread->m_bAutoDelete = FALSE;
    ::Sleep(50);
    EXPECT_EQ(g_nRuns, 0);

    pThread->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
    ::Sleep(50);
    EXPECT_EQ(::WaitForSingleObject(pThread->m_hThread, 0), WAIT_OBJECT_0);
    DWORD dwExitCode = 0;
    ASSERT_TRUE(::GetExitCodeThread(pThread->m_hThread, &dwExitCode));
    EXPECT_EQ(dwExitCode, 42u);
    EXPECT_EQ(g_nRuns, 1);
    delete pThread;
}

TEST(WorkerThreadTest, SearchWorkerWithoutItsDialogEndsAtOnce)
{
    EXPECT_EQ(SearchThreadProc(nullptr), static_cast<UINT>(-1));
}
