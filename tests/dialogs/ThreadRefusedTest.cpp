#include "tests/support/DialogUnderTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

#include "platform/CWinThread.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Set by a test: how the system refuses the next threads.
enum class Refusal
{
    None,
    // No thread can be had, as when the system has run out of them.
    Creation,
    // The thread exists but cannot be let run.
    Resumption
} g_refusal = Refusal::None;

// A handle to the thread that cannot suspend or resume it.
bool TakeAwayResumption(HANDLE& hThread)
{
    HANDLE hLimited = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), hThread, ::GetCurrentProcess(), &hLimited,
                           SYNCHRONIZE | THREAD_TERMINATE | THREAD_QUERY_LIMITED_INFORMATION, FALSE,
                           0))
        return false;
    ::CloseHandle(hThread);
    hThread = hLimited;
    return true;
}
} // namespace

// Linked in place of the library's thread starter, which lives in a file of its own for this.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int /*nPriority*/,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (g_refusal == Refusal::Creation)
        return nullptr;
    auto* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(nStackSize, lpSecurityAttrs) ||
        (g_refusal == Refusal::Resumption && !TakeAwayResumption(pThread->m_hThread)))
    {
        delete pThread;
        return nullptr;
    }
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        pThread->ResumeThread();
    return pThread;
}

namespace
{
class ThreadRefusedTest : public ::testing::Test
{
protected:
    ThreadRefusedTest()
    {
        m_tree.Put("a.txt", "xab");
        m_tree.Put("b.txt", "ab ab");
    }
    ~ThreadRefusedTest() override { g_refusal = Refusal::None; }

    void ExpectEarlierResult(const std::string& strAfter) const
    {
        EXPECT_EQ(m_dlg.Rows(), kRows) << strAfter;
        EXPECT_EQ(m_dlg.Text(IDC_FILES_FOUND), "Files found (2)") << strAfter;
        EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Ready") << strAfter;
        for (const auto& [nID, bEnabled] : {std::pair{IDC_SEARCH, true},
                                            {IDC_REPLACE, true},
                                            {IDC_CANCEL_SEARCH, false},
                                            {IDC_CANCEL_REPLACE, false}})
            EXPECT_EQ(m_dlg.IsEnabled(nID), bEnabled) << strAfter << ", control " << nID;
        EXPECT_EQ(m_tree.Get("a.txt"), "xab") << strAfter;
        EXPECT_EQ(m_tree.Get("b.txt"), "ab ab") << strAfter;
    }

    // The working file goes to the current directory, kept apart from the searched folder.
    CScratchFolder m_workFolder;
    CCurrentDirectory m_inWorkFolder{m_workFolder.Root()};
    CScratchFolder m_tree;
    CScratchFolder m_otherTree;
    CDialogUnderTest m_dlg;
    const std::vector<std::string> kRows = {m_tree.Root() + "a.txt", m_tree.Root() + "b.txt"};
};
} // namespace

// A command whose thread cannot be created, or cannot be let run, leaves the dialog as it was
// before the command: the earlier list, its count and "Ready", and the files untouched. Once
// threads can be had again, that same list is what a replace pass rewrites.
TEST_F(ThreadRefusedTest, ACommandWithoutAThreadKeepsTheEarlierResult)
{
    m_dlg.SetText(IDC_DIRECTORY, m_tree.Root());
    m_dlg.Click(IDC_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady());
    ASSERT_EQ(m_dlg.Rows(), kRows);
    m_dlg.SetText(IDC_FIND, "ab");
    m_dlg.SetText(IDC_REPLACE_WITH, "X");

    for (const auto& [refusal, strRefused] :
         {std::pair{Refusal::Creation, "creation"}, {Refusal::Resumption, "resumption"}})
    {
        g_refusal = refusal;
        m_dlg.SetText(IDC_DIRECTORY, m_otherTree.Root());
        m_dlg.Click(IDC_SEARCH);
        ExpectEarlierResult(std::string("search, ") + strRefused + " refused");
        m_dlg.Click(IDC_REPLACE);
        ExpectEarlierResult(std::string("replace, ") + strRefused + " refused");
    }

    g_refusal = Refusal::None;
    m_dlg.Click(IDC_REPLACE);
    ASSERT_TRUE(WaitUntil([this] { return m_dlg.Text(IDC_STATUS) == "Ready"; }));
    EXPECT_EQ(m_tree.Get("a.txt"), "xX");
    EXPECT_EQ(m_tree.Get("b.txt"), "X X");
}
