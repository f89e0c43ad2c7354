#include "dialogs/DirDialog.h"

#include "tests/browse/BrowseWindow.h"
#include "tests/browse/EnableOkRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct PickOutcome
{
    BOOL bPicked;
    bool bWindowShown;
    std::vector<CEnableOkRecorder::Entry> enableOk;
};

// Calls PickFolder on a thread of its own, fresh as a program's user-interface thread is
// (COM not started), while drive works the browse window from this thread. A window
// that drive leaves open is cancelled so that PickFolder always returns.
PickOutcome PickWhileDriving(CDirDialog& dialog,
                             const std::function<void(const CBrowseWindow&)>& drive)
{
    PickOutcome outcome = {FALSE, false, {}};
    std::atomic<bool> bReturned{false};
    std::promise<DWORD> uiThreadId;
    std::thread uiThread([&] {
        uiThreadId.set_value(GetCurrentThreadId());
        const CEnableOkRecorder recorder;
        outcome.bPicked = dialog.PickFolder(nullptr);
        outcome.enableOk = recorder.GetEntries();
        bReturned = true;
    });
    const CBrowseWindow window = CBrowseWindow::WaitFor(uiThreadId.get_future().get(), bReturned);
    if (window)
    {
        outcome.bWindowShown = true;
        drive(window);
        if (window.IsOpen())
            window.PressCancel();
    }
    uiThread.join();
    return outcome;
}

// Judges every selection as a test tells it to and remembers the paths it was given.
class CScriptedDirDialog : public CDirDialog
{
public:
    enum class Answer
    {
        Accept,
        Refuse,
        Throw
    };

    explicit CScriptedDirDialog(Answer answer) : m_answer(answer) {}

    BOOL IsFolderAcceptable(const char* pszPath, CString& strStatus) override
    {
        m_paths.emplace_back(pszPath);
        strStatus = CString("Folder: ") + pszPath;
        if (m_answer == Answer::Throw)
            throw std::runtime_error("hook failed");
        return m_answer == Answer::Accept;
    }

    std::vector<std::string> m_paths;

private:
    Answer m_answer;
};

// The browse starts at the Windows folder: under Wine the browse window cannot select a
// folder made since the Wine server started until some browse has once listed it, so a
// folder of the test's own would not do. The root folder test gets a folder of its own,
// <temp>\tarvelo-browse-<id>\Caf<e-acute>, whose name is text in the ANSI code page only.
class DirDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char szFolder[MAX_PATH];
        const UINT nLength = GetWindowsDirectoryA(szFolder, MAX_PATH);
        ASSERT_TRUE(nLength > 0 && nLength < MAX_PATH);
        m_strFolder = szFolder;
        ASSERT_TRUE(CreateDirectoryA(m_strAnsiNamed.c_str(), nullptr)) << m_strAnsiNamed;
    }

    std::string m_strFolder;
    CScratchFolder m_scratch;
    // Without its backslash, as a folder is typed.
    const std::string m_strBase = m_scratch.Root().substr(0, m_scratch.Root().size() - 1);
    const std::string m_strAnsiNamed = m_strBase + "\\Caf\xE9";
};

// Every expectation names its case itself: SCOPED_TRACE would make GoogleTest start a thread
// of its own just as the test starts the browsing thread, and under the i686 emulation two
// threads starting together can swap their thread data (docs/testing-i386.md).
TEST_F(DirDialogTest, StartFolderIsNormalisedAndSelected)
{
    struct Case
    {
        std::string strTyped;
        std::string strPassedOn;
        std::string strChosenOnOk; // empty: the shell is expected to select nothing
    };
    const std::string& work = m_strFolder;
    const Case cases[] = {
        {work + "\\", work, work},
        {work + " \t ", work, work},
        {work + "\\ \t", work, work},
        {work + "\\\\", work + "\\", work},
        {work, work, work},
        {work + "/", work + "/", ""},
        {work + "//", work + "//", ""},
        {"", "", ""},
        {"C:\\", "C:", "C:\\"},
    };
    for (const Case& c : cases)
    {
        const std::string strCase = "typed \"" + c.strTyped + "\"";
        CDirDialog dialog;
        dialog.m_strStartFolder = c.strTyped.c_str();
        bool bSelected = false;
        const PickOutcome outcome = PickWhileDriving(dialog, [&](const CBrowseWindow& window) {
            bSelected = window.HasSelection();
            if (c.strChosenOnOk.empty())
                window.PressCancel();
            else
                window.PressOk();
        });

        EXPECT_TRUE(outcome.bWindowShown) << strCase;
        EXPECT_STREQ(dialog.m_strStartFolder, c.strPassedOn.c_str()) << strCase;
        EXPECT_EQ(bSelected, !c.strChosenOnOk.empty()) << strCase;
        EXPECT_EQ(outcome.bPicked, !c.strChosenOnOk.empty()) << strCase;
        EXPECT_STREQ(dialog.m_strChosenPath, c.strChosenOnOk.c_str()) << strCase;
    }
}

TEST_F(DirDialogTest, CaptionAndPromptAreShown)
{
    struct Case
    {
        const char* pszCaption;
        const char* pszPrompt;
        const char* pszShownPrompt;
    };
    const Case cases[] = {
        {"Select Directory", "Select a directory where you want to begin the search",
         "Select a directory where you want to begin the search"},
        {"", "", "Open"},
    };
    for (const Case& c : cases)
    {
        const std::string strCase = std::string("prompt \"") + c.pszPrompt + "\"";
        CDirDialog dialog;
        dialog.m_strCaption = c.pszCaption;
        dialog.m_strPrompt = c.pszPrompt;
        std::string strCaption;
        std::string strPrompt;
        PickWhileDriving(dialog, [&](const CBrowseWindow& window) {
            strCaption = window.GetCaption();
            strPrompt = window.GetPrompt();
        });

        if (*c.pszCaption)
            EXPECT_EQ(strCaption, c.pszCaption) << strCase;
        else
            EXPECT_FALSE(strCaption.empty()) << strCase << ": the shell's own caption stays";
        EXPECT_EQ(strPrompt, c.pszShownPrompt) << strCase;
    }
}

TEST_F(DirDialogTest, StatusLineShowsTheHooksTextForEachSelection)
{
    for (const bool bStatusLine : {true, false})
    {
        const char* pszCase = bStatusLine ? "with status line" : "without status line";
        CScriptedDirDialog dialog(CScriptedDirDialog::Answer::Accept);
        dialog.m_bStatusLine = bStatusLine;
        dialog.m_strStartFolder = m_strFolder.c_str();
        std::string strAtStart;
        std::string strAtDesktop;
        PickWhileDriving(dialog, [&](const CBrowseWindow& window) {
            strAtStart = window.GetStatus();
            window.SelectRootItem();
            strAtDesktop = window.GetStatus();
        });

        // The desktop item has no file-system path: the hook is given an empty one.
        EXPECT_EQ(dialog.m_paths, (std::vector<std::string>{m_strFolder, ""})) << pszCase;
        EXPECT_EQ(strAtStart, bStatusLine ? "Folder: " + m_strFolder : "") << pszCase;
        EXPECT_EQ(strAtDesktop, bStatusLine ? "Folder: " : "") << pszCase;
    }
}

// Wine enables OK again by itself after each selection callback, so what the hook's answer
// did is seen in the button's state right after each BFFM_ENABLEOK.
TEST_F(DirDialogTest, HooksAnswerEnablesOrDisablesOk)
{
    struct Case
    {
        CScriptedDirDialog::Answer answer;
        int nDisablingsExpected;
    };
    const Case cases[] = {
        {CScriptedDirDialog::Answer::Accept, 0},
        {CScriptedDirDialog::Answer::Refuse, 2},
        {CScriptedDirDialog::Answer::Throw, 2},
    };
    for (const Case& c : cases)
    {
        const std::string strCase = "answer " + std::to_string(static_cast<int>(c.answer));
        CScriptedDirDialog dialog(c.answer);
        dialog.m_strStartFolder = m_strFolder.c_str();
        const PickOutcome outcome =
            PickWhileDriving(dialog, [](const CBrowseWindow& window) { window.SelectRootItem(); });

        EXPECT_FALSE(outcome.bPicked) << strCase;
        EXPECT_EQ(dialog.m_paths, (std::vector<std::string>{m_strFolder, ""})) << strCase;
        EXPECT_FALSE(outcome.enableOk.empty()) << strCase;
        int nDisablings = 0;
        for (const CEnableOkRecorder::Entry& entry : outcome.enableOk)
        {
            EXPECT_EQ(entry.bOkEnabledAfter, entry.lEnable != 0) << strCase;
            nDisablings += entry.lEnable == 0;
        }
        EXPECT_EQ(nDisablings, c.nDisablingsExpected)
            << strCase << ": one for each of the two selections";
    }
}

TEST_F(DirDialogTest, RootFolderIsParsedFromAnsiText)
{
    ASSERT_EQ(GetACP(), 1252u) << "the folder name is Windows-1252 text";
    CDirDialog dialog;
    dialog.m_strRootFolder = m_strAnsiNamed.c_str();
    std::string strRoot;
    const PickOutcome outcome = PickWhileDriving(dialog, [&](const CBrowseWindow& window) {
        strRoot = window.GetRootItemText();
        window.SelectRootItem();
        window.PressOk();
    });

    EXPECT_EQ(strRoot, "Caf\xE9");
    EXPECT_TRUE(outcome.bPicked);
    EXPECT_STREQ(dialog.m_strChosenPath, m_strAnsiNamed.c_str());
}

// The shell's ANSI path of a folder whose name the code page cannot spell holds '?' and names
// no folder: the chosen path gives that name by its short name, which the search can walk.
TEST_F(DirDialogTest, AFolderNamedOutsideTheCodePageIsChosenByItsShortName)
{
    ASSERT_EQ(GetACP(), 1252u) << "Cyrillic letters are outside Windows-1252";
    const std::wstring folder =
        std::wstring(m_strBase.begin(), m_strBase.end()) + L"\\\x043F\x0430\x043F\x043A\x0430";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    CDirDialog dialog;
    dialog.m_strRootFolder = m_strBase.c_str();
    bool bListed = false;
    const PickOutcome outcome = PickWhileDriving(dialog, [&](const CBrowseWindow& window) {
        bListed = window.SelectChildOfRoot("?????");
        window.PressOk();
    });
    const std::string strChosen(dialog.m_strChosenPath);
    const DWORD dwAttributes = GetFileAttributesA(strChosen.c_str());
    RemoveDirectoryW(folder.c_str());

    EXPECT_TRUE(bListed);
    EXPECT_TRUE(outcome.bPicked);
    EXPECT_EQ(strChosen.substr(0, m_strBase.size() + 1), m_strBase + "\\");
    EXPECT_EQ(strChosen.find('?'), std::string::npos) << strChosen;
    EXPECT_NE(dwAttributes, INVALID_FILE_ATTRIBUTES) << strChosen;
}

// The shell gives a folder's path in MAX_PATH characters, and Wine cuts a longer one there
// without failing: the cut path named another folder, here the sibling whose name is the cut
// name, which the search then walked and the pass rewrote. A folder is chosen only by a path
// that leads back to it, the longest the ANSI calls take included.
TEST_F(DirDialogTest, AFolderIsChosenOnlyByAPathThatNamesIt)
{
    const std::string strRoot = m_strBase + "\\" + std::string(200 - m_strBase.size(), 'r');
    const std::string strLongest((MAX_PATH - 1) - strRoot.size() - 1, 'f');
    const std::string strTooLong = strLongest + "ffffffffff";
    const auto wide = [&](const std::string& strName) {
        const std::string strPath = "\\\\?\\" + strRoot + (strName.empty() ? "" : "\\" + strName);
        return std::wstring(strPath.begin(), strPath.end());
    };
    ASSERT_TRUE(CreateDirectoryW(wide("").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(wide(strLongest).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(wide(strTooLong).c_str(), nullptr));
    const struct
    {
        std::string strChild;
        std::string strChosen; // empty: nothing is chosen
    } cases[] = {{strLongest, strRoot + "\\" + strLongest}, {strTooLong, ""}};
    for (const auto& c : cases)
    {
        const std::string strCase = "a name of " + std::to_string(c.strChild.size());
        CDirDialog dialog;
        dialog.m_strRootFolder = strRoot.c_str();
        bool bListed = false;
        const PickOutcome outcome = PickWhileDriving(dialog, [&](const CBrowseWindow& window) {
            bListed = window.SelectChildOfRoot(c.strChild);
            window.PressOk();
        });

        EXPECT_TRUE(bListed) << strCase;
        EXPECT_EQ(outcome.bPicked, !c.strChosen.empty()) << strCase;
        EXPECT_STREQ(dialog.m_strChosenPath, c.strChosen.c_str()) << strCase;
    }
    for (const std::string& strName : {strTooLong, strLongest, std::string()})
        RemoveDirectoryW(wide(strName).c_str());
}

TEST_F(DirDialogTest, UnparsableRootFolderFailsWithoutWindow)
{
    const std::string strTooLong = m_strBase + "\\" + std::string(MAX_PATH, 'x');
    for (const std::string& strRoot : {m_strBase + "\\no such folder", strTooLong})
    {
        const std::string strCase = strRoot.substr(0, 80);
        CDirDialog dialog;
        dialog.m_strRootFolder = strRoot.c_str();
        const PickOutcome outcome = PickWhileDriving(dialog, [](const CBrowseWindow&) {});

        EXPECT_FALSE(outcome.bPicked) << strCase;
        EXPECT_FALSE(outcome.bWindowShown) << strCase;
        EXPECT_TRUE(dialog.m_strChosenPath.IsEmpty()) << strCase;
    }
}

// Under code page 932 the folder C:\<U+8868> is the bytes "C:\" 95 5C: the trail byte of its
// last character has the value of a backslash and is none, so only a real backslash goes.
TEST(DirDialogDoubleByteTest, StartFolderKeepsADoubleByteLastCharacter)
{
    ASSERT_EQ(GetACP(), 932u) << "this case runs under code page 932";
    const std::string strFolder = "C:\\\x95\x5C";
    for (const std::string& strTyped : {strFolder, strFolder + "\\"})
    {
        const std::string strCase =
            strTyped.size() == strFolder.size() ? "without backslash" : "with backslash";
        CDirDialog dialog;
        dialog.m_strStartFolder = strTyped.c_str();
        const PickOutcome outcome =
            PickWhileDriving(dialog, [](const CBrowseWindow& window) { window.PressCancel(); });

        EXPECT_TRUE(outcome.bWindowShown) << strCase;
        EXPECT_STREQ(dialog.m_strStartFolder, strFolder.c_str()) << strCase;
    }
}
} // namespace
