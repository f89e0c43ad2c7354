#include "tests/support/ClickBeforeMessage.h"
#include "tests/support/DialogUnderTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

#include "dialogs/OstrelDlg.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

namespace
{
struct FileCase
{
    const char* pszName;
    std::string strContent;
    std::string strExpected;
};

struct MessageBoxSearch
{
    HWND hDialog;
    HWND hBox;
};

BOOL CALLBACK TakeMessageBoxWindow(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<MessageBoxSearch*>(lParam);
    char szClass[16] = "";
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (hWnd == pSearch->hDialog || std::string(szClass) != "#32770" || !::IsWindowVisible(hWnd))
        return TRUE;
    pSearch->hBox = hWnd;
    return FALSE;
}

// The text of the message box the dialog's thread shows, which is then closed with OK; empty
// when none appears in time.
std::string TakeMessageBox(const CDialogUnderTest& dlg, std::chrono::milliseconds timeout)
{
    MessageBoxSearch search = {dlg.Window(), nullptr};
    if (!WaitUntil(
            [&] {
                ::EnumThreadWindows(dlg.UiThreadId(), TakeMessageBoxWindow,
                                    reinterpret_cast<LPARAM>(&search));
                return search.hBox != nullptr;
            },
            timeout))
        return "";
    // The text of a message box is its static control 0xFFFF.
    char szText[256] = "";
    ::GetDlgItemTextA(search.hBox, 0xFFFF, szText, sizeof szText);
    ::SendMessageA(search.hBox, WM_COMMAND, IDOK, 0);
    return szText;
}

// A click that returns at once, for commands that may stop in a modal message box.
void PostClick(const CDialogUnderTest& dlg, int nID)
{
    ::PostMessageA(dlg.Window(), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dlg.Control(nID)));
}

// Returns once the dialog's thread takes messages again.
void Settle(const CDialogUnderTest& dlg)
{
    ::SendMessageA(dlg.Window(), WM_NULL, 0, 0);
}

class ReplaceTest : public ::testing::Test
{
protected:
    void Put(const std::vector<FileCase>& files) const
    {
        for (const FileCase& file : files)
            m_tree.Put(file.pszName, file.strContent);
    }

    void ExpectContents(const std::vector<FileCase>& files) const
    {
        for (const FileCase& file : files)
            EXPECT_EQ(m_tree.Get(file.pszName), file.strExpected) << file.pszName;
    }

    void Search(const std::string& strMasks = "*.*")
    {
        m_dlg.SetText(IDC_DIRECTORY, m_tree.Root());
        m_dlg.SetText(IDC_MASKS, strMasks);
        m_dlg.Click(IDC_SEARCH);
        ASSERT_TRUE(m_dlg.WaitForReady());
        ASSERT_TRUE(m_dlg.IsEnabled(IDC_REPLACE));
    }

    void ListAFileThatGrowsAtEachPass();

    void StartReplace(const std::string& strFind, const std::string& strReplace)
    {
        m_dlg.SetText(IDC_FIND, strFind);
        m_dlg.SetText(IDC_REPLACE_WITH, strReplace);
        m_dlg.Click(IDC_REPLACE);
    }

    bool WaitForPassEnd(std::chrono::milliseconds timeout = 60s) const
    {
        return WaitUntil(
            [this] {
                return !m_dlg.IsEnabled(IDC_CANCEL_REPLACE) && m_dlg.Text(IDC_STATUS) == "Ready";
            },
            timeout);
    }

    void Replace(const std::string& strFind, const std::string& strReplace)
    {
        StartReplace(strFind, strReplace);
        ASSERT_TRUE(WaitForPassEnd());
    }

    // After a pass the dialog is ready for the next one, with the list as the search left it.
    void ExpectReadyWithList(const std::vector<std::string>& rows)
    {
        EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Ready");
        EXPECT_EQ(m_dlg.Rows(), rows);
        EXPECT_EQ(m_dlg.Text(IDC_FILES_FOUND), "Files found (" + std::to_string(rows.size()) + ")");
        for (const auto& [nID, bEnabled] : {std::pair{IDC_SEARCH, true},
                                            {IDC_REPLACE, true},
                                            {IDC_CANCEL_SEARCH, false},
                                            {IDC_CANCEL_REPLACE, false}})
            EXPECT_EQ(m_dlg.IsEnabled(nID), bEnabled) << "control " << nID;
    }

    // Declared first so that it is the current directory, where the working file goes, for
    // the dialog's whole life.
    CScratchFolder m_workFolder;
    CCurrentDirectory m_inWorkFolder{m_workFolder.Root()};
    CScratchFolder m_tree;
    CDialogUnderTest m_dlg;
};

// Under code page 1252, which lacks the Cyrillic "\x0416" and holds "\x0117" only as its best
// fit "e": pasted into a box, they must not be searched or written as other text.
TEST_F(ReplaceTest, RefusesAMissingStringOrOneBeyondTheCodePageAndChangesNothing)
{
    ASSERT_EQ(GetACP(), 1252u);
    const std::vector<FileCase> files = {{"a.txt", "abc e ?\n", "abc e ?\n"}};
    Put(files);
    Search();
    const std::vector<std::string> rows = m_dlg.Rows();
    struct Case
    {
        const wchar_t* pwszFind;
        const wchar_t* pwszReplace;
        const char* pszMessage;
    } cases[] = {
        {L"", L"", "You have to enter a search string"},
        {L"", L"x", "You have to enter a search string"},
        {L"abc", L"", "You have to enter a replace string"},
        {L"\x0117", L"", "You have to enter a replace string"},
        {L"\x0117", L"x", "The search string holds characters outside the system code page"},
        {L"\x0416", L"\x0416", "The search string holds characters outside the system code page"},
        {L"e", L"\x0416", "The replace string holds characters outside the system code page"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszMessage);
        m_dlg.SetText(IDC_FIND, std::wstring(c.pwszFind));
        m_dlg.SetText(IDC_REPLACE_WITH, std::wstring(c.pwszReplace));
        PostClick(m_dlg, IDC_REPLACE);
        EXPECT_EQ(TakeMessageBox(m_dlg, 10s), c.pszMessage);
        Settle(m_dlg);
        ExpectReadyWithList(rows);
        ExpectContents(files);
        EXPECT_EQ(m_workFolder.Files(), Names{});
    }
}

TEST_F(ReplaceTest, DoesNothingWithoutAList)
{
    m_dlg.SetText(IDC_FIND, "abc");
    m_dlg.SetText(IDC_REPLACE_WITH, "x");
    PostClick(m_dlg, IDC_REPLACE);
    EXPECT_EQ(TakeMessageBox(m_dlg, 500ms), "");
    Settle(m_dlg);
    EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Ready");
    EXPECT_FALSE(m_dlg.IsEnabled(IDC_CANCEL_REPLACE));
}

TEST_F(ReplaceTest, RewritesEveryListedFileByteForByte)
{
    const std::vector<FileCase> files = {
        {"one.txt", "xxABCxxabc\r\n", "xxX-YxxX-Y\r\n"},
        {"sub\\two.txt", "aBc\nabc", "X-Y\r\nX-Y"},
        {"sub\\deeper\\none.log", "nothing here\r\n", "nothing here\r\n"},
        {"empty.txt", "", ""},
        {"tail.txt", "cut short: ab", "cut short: ab"},
        {"accents.txt",
         "\xC9"
         "abc\xE9",
         "\xC9X-Y\xE9"},
        {"binary.bin", std::string("abc\0ABC\n\x1a abc", 14),
         std::string("X-Y\0X-Y\n\x1a X-Y", 14)},
        {"locked.txt", "abc\r\n", "abc\r\n"},
    };
    Put(files);
    ASSERT_TRUE(
        ::SetFileAttributesA((m_tree.Root() + "locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    const Names names = m_tree.Files();
    Search();
    const std::vector<std::string> rows = m_dlg.Rows();

    // A pass over these few files may end before the status line can be read: LongReplaceTest
    // holds the status line during a pass.
    StartReplace("abc", "X-Y");
    ASSERT_TRUE(WaitForPassEnd());

    ExpectContents(files);
    ExpectReadyWithList(rows);
    EXPECT_EQ(m_tree.Files(), names);
    EXPECT_EQ(m_workFolder.Files(), Names{});
}

TEST_F(ReplaceTest, RunsTheSameListAgainWithOtherStringsEvenAfterALateCancel)
{
    Put({{"a.txt", "cat dog\r\n", ""}, {"b.txt", "dog CAT", ""}});
    Search();
    const std::vector<std::string> rows = m_dlg.Rows();

    {
        const CClickBeforeMessage lateCancel(m_dlg.UiThreadId(), WM_REPLACE_DONE,
                                             IDC_CANCEL_REPLACE);
        ASSERT_TRUE(lateCancel.IsHooked());
        Replace("cat", "bird");
    }
    ExpectContents({{"a.txt", "", "bird dog\r\n"}, {"b.txt", "", "dog bird"}});
    ExpectReadyWithList(rows);

    Replace("BIRD", "fish");
    ExpectContents({{"a.txt", "", "fish dog\r\n"}, {"b.txt", "", "dog fish"}});
    ExpectReadyWithList(rows);
}

TEST_F(ReplaceTest, TakesStringsAsTypedWithBlanksAndRewritesAFileOfTwoMasksOnce)
{
    struct Case
    {
        const char* pszMasks;
        const char* pszFind;
        const char* pszReplace;
        std::vector<FileCase> files;
    } cases[] = {
        {"*.*", "  ", " _ ", {{"blanks.txt", "a  b c   d", "a _ b c _  d"}}},
        {"*.txt;b*", "ab", "abab", {{"a.txt", "xab", "xabab"}, {"b.txt", "ab", "abab"}}},
    };
    // No SCOPED_TRACE: its first use starts a thread just as the search does (see
    // OstrelDlgTest.cpp); the file names in the expectations tell the cases apart.
    for (const Case& c : cases)
    {
        Put(c.files);
        Search(c.pszMasks);
        Replace(c.pszFind, c.pszReplace);
        ExpectContents(c.files);
    }
}

// A press and release of the mouse in the middle of a button, as the system delivers a hand's
// click: the first press of a double click comes as WM_LBUTTONDOWN, the second as
// WM_LBUTTONDBLCLK.
void PressAndRelease(HWND hButton, UINT nPress)
{
    RECT rect;
    ::GetClientRect(hButton, &rect);
    const LPARAM lPoint = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    ::SendMessageA(hButton, nPress, MK_LBUTTON, lPoint);
    ::SendMessageA(hButton, WM_LBUTTONUP, 0, lPoint);
}

// A small file, listed, and strings whose replacement holds the string to find, so that each
// pass leaves one "_bar" more.
const std::vector<FileCase> kAfterOnePass = {{"a.txt", "foo\r\n", "foo_bar\r\n"}};

void ReplaceTest::ListAFileThatGrowsAtEachPass()
{
    Put(kAfterOnePass);
    Search();
    m_dlg.SetText(IDC_FIND, "foo");
    m_dlg.SetText(IDC_REPLACE_WITH, "foo_bar");
}

// A pass over a small file ends between the two presses of a double click; a second pass
// would apply a replacement that holds the string to find once more.
TEST_F(ReplaceTest, ADoubleClickOnReplaceRunsOnePass)
{
    ListAFileThatGrowsAtEachPass();
    const HWND hReplace = m_dlg.Control(IDC_REPLACE);

    // The pass over one small file may be over before its status could be read: its result
    // shows that the click started it.
    PressAndRelease(hReplace, WM_LBUTTONDOWN);
    ASSERT_TRUE(WaitForPassEnd());
    ExpectContents(kAfterOnePass);
    PressAndRelease(hReplace, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(WaitForPassEnd());

    ExpectContents(kAfterOnePass);
    // A click after the double click is a command of its own.
    PressAndRelease(hReplace, WM_LBUTTONDOWN);
    ASSERT_TRUE(WaitForPassEnd());
    ExpectContents({{"a.txt", "", "foo_bar_bar\r\n"}});
}

// Enter on the focused button, as the keyboard gives it: the first press, then the repeats of
// the held key, each with bit 30 set, to whichever button has the focus by then.
void PressEnter(const CDialogUnderTest& dlg, bool bRepeat)
{
    constexpr LPARAM kWasDown = 1L << 30;
    ::PostMessageA(dlg.Control(dlg.FocusedControl()), WM_KEYDOWN, VK_RETURN,
                   1 | (bRepeat ? kWasDown : 0));
}

// The pass over a small file ends while the key is still held, and the focus is back on
// Replace; a repeat would run another pass.
TEST_F(ReplaceTest, AHeldEnterOnReplaceRunsOnePass)
{
    ListAFileThatGrowsAtEachPass();
    m_dlg.Focus(IDC_REPLACE);

    PressEnter(m_dlg, false);
    ASSERT_TRUE(
        WaitUntil([this] { return m_tree.Get("a.txt") == kAfterOnePass[0].strExpected; }, 60s))
        << "Enter did not start a pass";
    ASSERT_TRUE(WaitForPassEnd());
    PressEnter(m_dlg, true);
    // Tab comes after the repeat, so once the focus has moved the repeat has been handled.
    ::PostMessageA(m_dlg.Control(m_dlg.FocusedControl()), WM_KEYDOWN, VK_TAB, 1);
    ASSERT_TRUE(WaitUntil([this] { return m_dlg.FocusedControl() != IDC_REPLACE; }, 10s));
    ASSERT_TRUE(WaitForPassEnd());
    ExpectContents(kAfterOnePass);
}

// A paste goes through the edit box's own limit on what a user may enter (30,000 characters
// under Wine, 32,767 on Windows), which WM_SETTEXT passes by.
void Paste(const CDialogUnderTest& dlg, int nID, const std::string& strText)
{
    dlg.SetText(nID, "");
    ::SendMessageA(dlg.Control(nID), EM_REPLACESEL, FALSE,
                   reinterpret_cast<LPARAM>(strText.c_str()));
}

// Cut to the limit, the masks would lose their last mask, and a find or a replacement would
// become its beginning: other text found, other text written.
TEST_F(ReplaceTest, LongPastedTextsAreTakenWhole)
{
    std::string strFind;
    std::string strReplace;
    for (int i = 0; i < 4000; ++i)
    {
        strFind += "find " + std::to_string(10000 + i) + ";";
        strReplace += "replace " + std::to_string(i) + ";";
    }
    Put({{"a.txt", strFind + strFind, ""}, {"b.txt", "not listed", ""}});
    m_dlg.SetText(IDC_DIRECTORY, m_tree.Root());
    Paste(m_dlg, IDC_MASKS, std::string(40000, ' ') + ";a.txt");
    m_dlg.Click(IDC_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady());
    ASSERT_EQ(m_dlg.Rows(), std::vector<std::string>{m_tree.Root() + "a.txt"});

    Paste(m_dlg, IDC_FIND, strFind);
    Paste(m_dlg, IDC_REPLACE_WITH, strReplace);
    m_dlg.Click(IDC_REPLACE);
    ASSERT_TRUE(WaitForPassEnd());
    EXPECT_TRUE(m_tree.Get("a.txt") == strReplace + strReplace) << "the pass wrote other text";
}

// A folder copied from a deep tree may be typed longer than the ANSI calls take: its files, one
// of them 1,000 characters deep, are listed and rewritten.
TEST_F(ReplaceTest, AFolderTypedBeyondTheAnsiCallsReachIsSearchedAndRewritten)
{
    const std::string strFolder = std::string(150, 'D') + "\\" + std::string(150, 'E') + "\\";
    std::string strDeep = strFolder;
    while (m_tree.Root().size() + strDeep.size() < 1000)
        strDeep += std::string(200, 'F') + "\\";
    Put({{"outside.txt", "ab", "ab"}});
    m_tree.Put(strFolder + "a.txt", "xab");
    m_tree.Put(strFolder + "sub\\b.txt", "ab ab");
    m_tree.Put(strDeep + "c.txt", "abc");
    m_dlg.SetText(IDC_DIRECTORY, m_tree.Root() + strFolder);
    m_dlg.SetCheck(IDC_SUBDIRS, true);
    m_dlg.Click(IDC_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady());
    EXPECT_EQ(m_dlg.Text(IDC_FILES_FOUND), "Files found (3)");

    Replace("ab", "X");
    EXPECT_EQ(m_tree.Get(strFolder + "a.txt"), "xX");
    EXPECT_EQ(m_tree.Get(strFolder + "sub\\b.txt"), "X X");
    EXPECT_EQ(m_tree.Get(strDeep + "c.txt"), "Xc");
    EXPECT_EQ(m_tree.Get("outside.txt"), "ab");
}

// Names that the code page cannot spell, and two that it spells alike ("m?ja.txt" for
// "m\x0101ja.txt" and "m\x0105ja.txt"): each is listed, and the pass rewrites each once.
TEST_F(ReplaceTest, FilesNamedBeyondTheCodePageAreSearchedAndRewritten)
{
    ASSERT_EQ(GetACP(), 1252u);
    const std::vector<std::wstring> files = {L"\x043F\x0430\x043F\x043A\x0430\\a.txt",
                                             L"m\x0101ja.txt", L"m\x0105ja.txt", L"maja.txt"};
    for (const std::wstring& file : files)
        m_tree.Put(file, "xab");
    m_dlg.SetText(IDC_DIRECTORY, m_tree.Root());
    m_dlg.SetCheck(IDC_SUBDIRS, true);
    m_dlg.Click(IDC_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady());
    EXPECT_EQ(m_dlg.Rows(),
              (std::vector<std::string>{m_tree.Root() + "?????\\a.txt", m_tree.Root() + "m?ja.txt",
                                        m_tree.Root() + "m?ja.txt", m_tree.Root() + "maja.txt"}));

    Replace("ab", "aab");
    for (const std::wstring& file : files)
    {
        std::ifstream content(std::filesystem::path(m_tree.WidePath(file)), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(content), {}), "xaab");
    }
}

TEST(ReplaceThreadProcTest, EndsAtOnceWithoutADialog)
{
    EXPECT_EQ(ReplaceThreadProc(nullptr), static_cast<UINT>(-1));
}

// Enough large files that a pass lasts a while and a cancel lands in the middle of one.
class LongReplaceTest : public ReplaceTest
{
protected:
    static constexpr int kFiles = 16;
    static constexpr int kLines = 50000;

    LongReplaceTest()
    {
        std::string strLine = "some text with abc in it\n";
        for (int i = 0; i < kLines; ++i)
            m_strOriginal += strLine;
        for (int i = 0; i < kLines; ++i)
            m_strRewritten += "some text with X in it\r\n";
        for (int i = 0; i < kFiles; ++i)
            m_tree.Put(Name(i), m_strOriginal);
        m_names = m_tree.Files();
        Search();
        m_rows = m_dlg.Rows();
    }

    static std::string Name(int i) { return (i < 10 ? "f0" : "f") + std::to_string(i) + ".txt"; }

    void StartPassAndWaitForFirstFile()
    {
        StartReplace("abc", "X");
        // Polled by its size: a file held open by a reader cannot be replaced, and the pass
        // would leave it as it was.
        const std::string strFirst = m_tree.Root() + Name(0);
        ASSERT_TRUE(WaitUntil([&] {
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            return ::GetFileAttributesExA(strFirst.c_str(), GetFileExInfoStandard, &data) &&
                   data.nFileSizeLow == m_strRewritten.size();
        }));
    }

    // Files are rewritten in list order: some at the front are whole, the rest untouched, and
    // nothing is left of the pass beside them.
    void ExpectCutBetweenWholeFiles()
    {
        int nRewritten = 0;
        while (nRewritten < kFiles && m_tree.Get(Name(nRewritten)) == m_strRewritten)
            ++nRewritten;
        EXPECT_GE(nRewritten, 1);
        EXPECT_LT(nRewritten, kFiles) << "the pass was not cut short";
        for (int i = nRewritten; i < kFiles; ++i)
            EXPECT_TRUE(m_tree.Get(Name(i)) == m_strOriginal) << Name(i);
        EXPECT_EQ(m_tree.Files(), m_names);
        EXPECT_EQ(m_workFolder.Files(), Names{});
    }

    std::string m_strOriginal;
    std::string m_strRewritten;
    Names m_names;
    std::vector<std::string> m_rows;
};

TEST_F(LongReplaceTest, DuringAPassCommandsWaitAndEditsDoNotReachIt)
{
    m_dlg.Focus(IDC_REPLACE);
    StartReplace("abc", "X");
    EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Replacing...");
    EXPECT_EQ(m_dlg.FocusedControl(), IDC_CANCEL_REPLACE);
    for (const auto& [nID, bEnabled] : {std::pair{IDC_SEARCH, false},
                                        {IDC_REPLACE, false},
                                        {IDC_CANCEL_SEARCH, false},
                                        {IDC_CANCEL_REPLACE, true}})
        EXPECT_EQ(m_dlg.IsEnabled(nID), bEnabled) << "control " << nID;

    m_dlg.SetText(IDC_FIND, "text");
    m_dlg.SetText(IDC_REPLACE_WITH, "TEXT");
    // Commands arriving while the pass runs (Enter on a focused button) are ignored.
    m_dlg.Click(IDC_REPLACE);
    m_dlg.Click(IDC_SEARCH);
    EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Replacing...") << "the pass ended before the edits";
    ASSERT_TRUE(WaitForPassEnd());
    EXPECT_EQ(m_dlg.FocusedControl(), IDC_REPLACE);

    for (int i = 0; i < kFiles; ++i)
        EXPECT_TRUE(m_tree.Get(Name(i)) == m_strRewritten) << Name(i);
    EXPECT_EQ(m_dlg.Text(IDC_FIND), "text");
    ExpectReadyWithList(m_rows);
}

// DM_REPOSITION and DM_SETDEFID have the numbers of the completions. Sent by another program
// during a pass they go to the dialog manager, and only the pass's own completion ends it.
TEST_F(LongReplaceTest, DialogManagerMessagesDuringAPassAreNotTakenForItsEnd)
{
    StartReplace("abc", "X");
    for (const auto& [nMessage, wParam] :
         {std::pair<UINT, WPARAM>{DM_REPOSITION, 0}, {DM_SETDEFID, IDC_REPLACE}})
    {
        ::SendMessageA(m_dlg.Window(), nMessage, wParam, 0);
        EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Replacing...") << "message " << nMessage;
        EXPECT_TRUE(m_dlg.IsEnabled(IDC_CANCEL_REPLACE)) << "message " << nMessage;
    }
    EXPECT_EQ(LOWORD(::SendMessageA(m_dlg.Window(), DM_GETDEFID, 0, 0)), IDC_REPLACE)
        << "the dialog manager did not get DM_SETDEFID";
    ASSERT_TRUE(WaitForPassEnd());
    for (int i = 0; i < kFiles; ++i)
        EXPECT_TRUE(m_tree.Get(Name(i)) == m_strRewritten) << Name(i);
    ExpectReadyWithList(m_rows);
}

// With no default button (another program's DM_SETDEFID 0), Enter sends IDOK: the dialog has
// no OK button and stays, with the pass running to its end.
TEST_F(LongReplaceTest, AnOkCommandDuringAPassLeavesTheDialogAndThePassAlone)
{
    StartReplace("abc", "X");
    ::SendMessageA(m_dlg.Window(), DM_SETDEFID, 0, 0);
    ::SendMessageA(m_dlg.Window(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Replacing...");
    ASSERT_TRUE(WaitForPassEnd());
    for (int i = 0; i < kFiles; ++i)
        EXPECT_TRUE(m_tree.Get(Name(i)) == m_strRewritten) << Name(i);
    ExpectReadyWithList(m_rows);
}

TEST_F(LongReplaceTest, CancelStopsBetweenWholeFiles)
{
    StartPassAndWaitForFirstFile();
    m_dlg.Click(IDC_CANCEL_REPLACE);
    ASSERT_TRUE(WaitForPassEnd(10s));
    ExpectCutBetweenWholeFiles();
    ExpectReadyWithList(m_rows);
}

TEST_F(LongReplaceTest, CloseDuringAPassWaitsForTheWorker)
{
    StartPassAndWaitForFirstFile();
    INT_PTR nResult = 0;
    ASSERT_TRUE(m_dlg.Close(10s, &nResult));
    EXPECT_EQ(nResult, IDCANCEL);
    ExpectCutBetweenWholeFiles();
}
} // namespace
