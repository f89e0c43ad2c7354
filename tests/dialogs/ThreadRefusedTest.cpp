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
// Set by a test: no thread can then be had, as when the system has run out of them.
bool g_bThreadsRefused = false;
} // namespace

// Linked in place of the library's thread starter, which lives in a file of its own for this.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int /*nPriority*/,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (g_bThreadsRefused)
        return nullptr;
    auto* pThread = new CWinThread(pfnThreadProc, pParam);
    if (!pThread->CreateThread(nStackSize, lpSecurityAttrs))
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
    ~ThreadRefusedTest() override { g_bThreadsRefused = false; }

    void ExpectEarlierResult() const
    {
        EXPECT_EQ(m_dlg.Rows(), kRows);
        EXPECT_EQ(m_dlg.Text(IDC_FILES_FOUND), "Files found (2)");
        EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Ready");
        for (const auto& [nID, bEnabled] : {std::pair{IDC_SEARCH, true},
                                            {IDC_REPLACE, true},
                                            {IDC_CANCEL_SEARCH, false},
                                            {IDC_CANCEL_REPLACE, false}})
            EXPECT_EQ(m_dlg.IsEnabled(nID), bEnabled) << "control " << nID;
        EXPECT_EQ(m_tree.Get("a.txt"), "xab");
        EXPECT_EQ(m_tree.Get("b.txt"), "ab ab");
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

// A command whose thread cannot be created leaves the dialog as it was before the command:
// the earlier list, its count and "Ready", and the files untouched. Once threads can be had
// again, that same list is what a replace pass rewrites.
TEST_F(ThreadRefusedTest, ACommandWithoutAThreadKeepsTheEarlierResult)
{
    m_dlg.SetText(IDC_DIRECTORY, m_tree.Root());
    m_dlg.Click(IDC_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady());
    ASSERT_EQ(m_dlg.Rows(), kRows);

    g_bThreadsRefused = true;
    m_dlg.SetText(IDC_DIRECTORY, m_otherTree.Root());
    m_dlg.Click(IDC_SEARCH);
    ExpectEarlierResult();

    m_dlg.SetText(IDC_FIND, "ab");
    m_dlg.SetText(IDC_REPLACE_WITH, "X");
    m_dlg.Click(IDC_REPLACE);
    ExpectEarlierResult();

    g_bThreadsRefused = false;
    m_dlg.Click(IDC_REPLACE);
    ASSERT_TRUE(WaitUntil([this] { return m_dlg.Text(IDC_STATUS) == "Ready"; }));
    EXPECT_EQ(m_tree.Get("a.txt"), "xX");
    EXPECT_EQ(m_tree.Get("b.txt"), "X X");
}
