// A dialog from a real template, driven through real controls: the dialog procedure, the
// pointer handed over at WM_INITDIALOG and a pointer posted from a worker thread must all
// arrive intact in the 32-bit build, where callbacks are __stdcall and LPARAM is 32 bits.
#include <gtest/gtest.h>
#include <windows.h>
#include "ArchDialogIds.h"

namespace
{

// A number from the WM_APP range, because dialogs already use those from WM_USER up: WM_USER + 1
// is DM_SETDEFID.
const UINT WM_ARCH_POSTED = WM_APP + 1;
const DWORD kPumpLimitMs = 10000;

struct DialogState
{
    int nCopies = 0;
    LPARAM lPosted = 0;
};

DialogState* StateOf(HWND hDlg)
{
    return reinterpret_cast<DialogState*>(GetWindowLongPtrA(hDlg, DWLP_USER));
}

void CopyInputToOutput(HWND hDlg)
{
    char szText[64] = "";
    GetDlgItemTextA(hDlg, IDC_ARCH_INPUT, szText, sizeof szText);
    SetDlgItemTextA(hDlg, IDC_ARCH_OUTPUT, szText);
    ++StateOf(hDlg)->nCopies;
}

// Messages that come before WM_INITDIALOG, such as WM_SETFONT, take the default branch, so StateOf
// is not used while the pointer is unset.
INT_PTR CALLBACK ArchDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg)
    {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDC_ARCH_COPY || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        CopyInputToOutput(hDlg);
        return TRUE;
    case WM_ARCH_POSTED:
        StateOf(hDlg)->lPosted = lParam;
        return TRUE;
    default:
        return FALSE;
    }
}

// Runs on the worker, which may read DWLP_USER because it is in the same process. Exit code 0
// means only that the message was queued.
DWORD WINAPI PostStateProc(LPVOID pParam)
{
    const HWND hDlg = static_cast<HWND>(pParam);
    return PostMessageA(hDlg, WM_ARCH_POSTED, 0, reinterpret_cast<LPARAM>(StateOf(hDlg))) ? 0 : 1;
}

class ArchDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hDlg = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ARCH_DIALOG),
                                    nullptr, ArchDialogProc, reinterpret_cast<LPARAM>(&m_state));
        ASSERT_NE(m_hDlg, nullptr) << GetLastError();
    }
    void TearDown() override
    {
        // Runs even when SetUp failed, with the handle still null. The window must go before
        // m_state, whose address it holds.
        if (m_hDlg)
            DestroyWindow(m_hDlg);
    }

    // Dispatches messages until the condition holds or the limit passes.
    template <typename Condition> bool PumpUntil(Condition done)
    {
        const DWORD dwStart = GetTickCount();
        while (!done() && GetTickCount() - dwStart < kPumpLimitMs)
        {
            // With no handles to wait for, this returns on new input or after 50 ms, so the
            // condition and the limit are rechecked even when no message comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                // IsDialogMessageA dispatches the messages it accepts itself; dispatching them
                // again here would deliver them twice.
                if (!IsDialogMessageA(m_hDlg, &msg))
                {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
        }
        return done();
    }

    DialogState m_state;
    HWND m_hDlg = nullptr;
};

TEST_F(ArchDialog, TemplateBuildsTheWindowAndKeepsTheStatePointer)
{
    EXPECT_TRUE(IsWindowVisible(m_hDlg));
    EXPECT_EQ(StateOf(m_hDlg), &m_state);
    for (int nId : {IDC_ARCH_INPUT, IDC_ARCH_COPY, IDC_ARCH_OUTPUT})
        EXPECT_NE(GetDlgItem(m_hDlg, nId), nullptr) << nId;
}

TEST_F(ArchDialog, ButtonClickReachesTheDialogProcedure)
{
    ASSERT_TRUE(SetDlgItemTextA(m_hDlg, IDC_ARCH_INPUT, "through the 32-bit route"));
    // Sent on the dialog's own thread, so the button's WM_COMMAND has been handled by the time the
    // call returns and no pumping is needed.
    SendMessageA(GetDlgItem(m_hDlg, IDC_ARCH_COPY), BM_CLICK, 0, 0);
    char szOutput[64] = "";
    GetDlgItemTextA(m_hDlg, IDC_ARCH_OUTPUT, szOutput, sizeof szOutput);
    EXPECT_STREQ(szOutput, "through the 32-bit route");
    EXPECT_EQ(m_state.nCopies, 1);
}

TEST_F(ArchDialog, PointerPostedByAWorkerArrivesWhole)
{
    HANDLE hThread = CreateThread(nullptr, 0, PostStateProc, m_hDlg, 0, nullptr);
    ASSERT_NE(hThread, nullptr);
    // Pumping comes before the wait on the thread: the posted message reaches the dialog procedure
    // only through this thread's queue.
    EXPECT_TRUE(PumpUntil([this] { return m_state.lPosted != 0; }));
    WaitForSingleObject(hThread, kPumpLimitMs);
    // Starts as a failure. A thread still running after the wait would give STILL_ACTIVE (259),
    // which fails the check too.
    DWORD dwExitCode = 1;
    GetExitCodeThread(hThread, &dwExitCode);
    CloseHandle(hThread);
    EXPECT_EQ(dwExitCode, 0u);
    EXPECT_EQ(m_state.lPosted, reinterpret_cast<LPARAM>(&m_state));
}

} // namespace
