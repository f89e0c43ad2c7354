// Thread procedures are __stdcall on i686 and take their parameter on the stack; a procedure
// of the wrong convention or a parameter squeezed through a narrower integer shows up only in
// the 32-bit build. Each case starts a real thread and checks what crosses over and back.
#include <gtest/gtest.h>
#include <windows.h>
#include <process.h>
#include <cstdint>

namespace
{

struct ThreadInput
{
    ThreadInput* pSelf;
    DWORD dwExitCode;
};

// The parameter must arrive as the very pointer the starter passed, and the thread's result
// must come back whole, including values with the top bit set such as a worker's -1.
DWORD CheckedExitCode(void* pParam)
{
    auto* pInput = static_cast<ThreadInput*>(pParam);
    return pInput->pSelf == pInput ? pInput->dwExitCode : 0xBAD;
}

DWORD WINAPI CreateThreadProc(LPVOID pParam)
{
    return CheckedExitCode(pParam);
}

unsigned __stdcall BeginThreadExProc(void* pParam)
{
    return CheckedExitCode(pParam);
}

HANDLE StartWithCreateThread(ThreadInput* pInput)
{
    return CreateThread(nullptr, 0, CreateThreadProc, pInput, 0, nullptr);
}

HANDLE StartWithBeginThreadEx(ThreadInput* pInput)
{
    return reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, BeginThreadExProc, pInput, 0, nullptr));
}

struct ThreadCase
{
    const char* pszRoute;
    HANDLE (*pfnStart)(ThreadInput*);
    DWORD dwExitCode;
};

class ThreadProcedure : public ::testing::TestWithParam<ThreadCase>
{
};

TEST_P(ThreadProcedure, ParameterAndExitCodeCrossUnchanged)
{
    ThreadInput input{nullptr, GetParam().dwExitCode};
    input.pSelf = &input;
    HANDLE hThread = GetParam().pfnStart(&input);
    ASSERT_NE(hThread, nullptr) << GetParam().pszRoute;
    ASSERT_EQ(WaitForSingleObject(hThread, 30000), WAIT_OBJECT_0) << GetParam().pszRoute;
    DWORD dwExitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(hThread, &dwExitCode));
    CloseHandle(hThread);
    EXPECT_EQ(dwExitCode, GetParam().dwExitCode) << GetParam().pszRoute;
}

INSTANTIATE_TEST_SUITE_P(
    BothStartRoutes, ThreadProcedure,
    ::testing::Values(ThreadCase{"CreateThread", StartWithCreateThread, 0},
                      ThreadCase{"CreateThread", StartWithCreateThread, static_cast<DWORD>(-1)},
                      ThreadCase{"_beginthreadex", StartWithBeginThreadEx, 0},
                      ThreadCase{"_beginthreadex", StartWithBeginThreadEx, static_cast<DWORD>(-1)},
                      ThreadCase{"_beginthreadex", StartWithBeginThreadEx, 0x80000000u}));

} // namespace
