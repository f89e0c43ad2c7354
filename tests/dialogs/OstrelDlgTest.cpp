#include "tests/support/ClickBeforeMessage.h"
#include "tests/support/DialogUnderTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

#include "dialogs/IconPlacement.h"
#include "dialogs/OstrelDlg.h"
#include "platform/CWinApp.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Rows = std::vector<std::string>;

namespace
{
// A folder of long walking: the whole /usr tree of the machine running the tests.
const char kLargeFolder[] = "Z:\\usr\\";

struct EnabledState
{
    int nID;
    bool bEnabled;
};

void ExpectEnabled(const CDialogUnderTest& dlg, const std::vector<EnabledState>& states)
{
    for (const EnabledState& state : states)
        EXPECT_EQ(dlg.IsEnabled(state.nID), state.bEnabled) << "control " << state.nID;
}

// Edit boxes, "...", the check box and "&Close dialog" are enabled in every state.
const std::vector<EnabledState> kAlwaysEnabled = {
    {IDC_DIRECTORY, true}, {IDC_MASKS, true},   {IDC_FIND, true}, {IDC_REPLACE_WITH, true},
    {IDC_BROWSE, true},    {IDC_SUBDIRS, true}, {IDCANCEL, true},
};

void ExpectFinished(const CDialogUnderTest& dlg, const Rows& expected)
{
    EXPECT_EQ(dlg.Rows(), expected);
    EXPECT_EQ(dlg.Text(IDC_FILES_FOUND), "Files found (" + std::to_string(expected.size()) + ")");
    EXPECT_EQ(dlg.Text(IDC_STATUS), "Ready");
    ExpectEnabled(dlg, kAlwaysEnabled);
    ExpectEnabled(dlg, {{IDC_SEARCH, true},
                        {IDC_CANCEL_SEARCH, false},
                        {IDC_REPLACE, !expected.empty()},
                        {IDC_CANCEL_REPLACE, false},
                        {IDC_FILE_LIST, true},
                        {IDC_STATUS, true}});
}

void ExpectCancelled(const CDialogUnderTest& dlg)
{
    ExpectFinished(dlg, {});
}

Rows Prefixed(const std::string& strPrefix, const Rows& relative)
{
    Rows rows;
    for (const std::string& strRow : relative)
        rows.push_back(strPrefix + strRow);
    return rows;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

class SearchTest : public ::testing::Test
{
protected:
    SearchTest()
    {
        for (const char* pszFile :
             {"a.log", "b.txt", "Z.txt", "sub\\c.txt", "sub\\deeper\\d.txt", "sub2\\e.txt"})
            m_tree.AddFile(pszFile);
    }

    void Search(const std::string& strDirectory, const std::string& strMasks, bool bSubdirs)
    {
        m_dlg.SetText(IDC_DIRECTORY, strDirectory);
        m_dlg.SetText(IDC_MASKS, strMasks);
        m_dlg.SetCheck(IDC_SUBDIRS, bSubdirs);
        m_dlg.Click(IDC_SEARCH);
        ASSERT_TRUE(m_dlg.WaitForReady());
    }

    void StartLongSearch()
    {
        m_dlg.SetText(IDC_DIRECTORY, kLargeFolder);
        m_dlg.SetText(IDC_MASKS, "*.*");
        m_dlg.SetCheck(IDC_SUBDIRS, true);
        m_dlg.Click(IDC_SEARCH);
    }

    CScratchFolder m_tree;
    CDialogUnderTest m_dlg;
};

// Every path in ascending byte order: "sub2\" sorts before "sub\" and "Z" before "a".
const Rows kAllFiles = {"Z.txt",       "a.log",      "b.txt",
                        "sub2\\e.txt", "sub\\c.txt", "sub\\deeper\\d.txt"};
} // namespace

TEST(IconPlacementTest, CentresIconAndTruncatesTowardZero)
{
    struct Case
    {
        int nClient, nIcon, nOffset;
    } cases[] = {{160, 32, 64}, {30, 32, 0}, {32, 32, 0}, {33, 32, 1}, {20, 32, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(CenteredIconOffset(c.nClient, c.nIcon), c.nOffset) << c.nClient << " " << c.nIcon;
}

TEST(OstrelDlgTest, StartsCollapsedCentredAndIdle)
{
    CDialogUnderTest dlg;

    EXPECT_EQ(dlg.Text(IDC_MASKS), "*.*");
    EXPECT_EQ(::SendMessageA(dlg.Control(IDC_SUBDIRS), BM_GETCHECK, 0, 0), BST_CHECKED);
    for (int nID : {IDC_DIRECTORY, IDC_FIND, IDC_REPLACE_WITH})
        EXPECT_EQ(dlg.Text(nID), "");
    EXPECT_EQ(dlg.Text(IDC_FILES_FOUND), "Files found (0)");
    EXPECT_EQ(dlg.Text(IDC_STATUS), "Ready");
    EXPECT_TRUE(dlg.Rows().empty());
    ExpectEnabled(dlg, kAlwaysEnabled);
    ExpectEnabled(dlg, {{IDC_SEARCH, true},
                        {IDC_CANCEL_SEARCH, false},
                        {IDC_REPLACE, false},
                        {IDC_CANCEL_REPLACE, false},
                        {IDC_DIVIDER, false},
                        {IDC_FILE_LIST, false},
                        {IDC_STATUS, false}});

    const RECT rcWindow = dlg.WindowRect();
    EXPECT_EQ(rcWindow.bottom, dlg.ControlRect(IDC_DIVIDER).bottom);
    EXPECT_GE(dlg.ControlRect(IDC_FILE_LIST).top, rcWindow.bottom);
    EXPECT_GE(dlg.ControlRect(IDC_STATUS).top, rcWindow.bottom);
    EXPECT_LT(dlg.ControlRect(IDC_FILES_FOUND).bottom, rcWindow.bottom);

    RECT rcWork;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0));
    EXPECT_LE(std::abs((rcWindow.left - rcWork.left) - (rcWork.right - rcWindow.right)), 1);
    EXPECT_LE(std::abs((rcWindow.top - rcWork.top) - (rcWork.bottom - rcWindow.bottom)), 1);
}

TEST(OstrelDlgTest, ClosesAtOnceWhenNoSearchWasStarted)
{
    CDialogUnderTest dlg;
    INT_PTR nResult = 0;
    ASSERT_TRUE(dlg.Close(5s, &nResult));
    EXPECT_EQ(nResult, IDCANCEL);
}

// A label's mnemonic, as the keyboard gives it with Alt, to the control with the focus.
void PressMnemonic(const CDialogUnderTest& dlg, char chLetter)
{
    constexpr LPARAM kAltDown = 1L << 29;
    ::PostMessageA(dlg.Control(dlg.FocusedControl()), WM_SYSCHAR, chLetter, 1 | kAltDown);
}

// Each label's mnemonic gives the focus to its box, where what is typed next goes: a letter
// typed on a button would be taken as another mnemonic ("c" closes the dialog).
TEST(OstrelDlgTest, ALabelsMnemonicFocusesItsBox)
{
    CDialogUnderTest dlg;
    for (const auto& [chLetter, nBox] : {std::pair{'d', IDC_DIRECTORY},
                                         {'m', IDC_MASKS},
                                         {'f', IDC_FIND},
                                         {'e', IDC_REPLACE_WITH}})
    {
        dlg.Focus(IDC_SEARCH);
        PressMnemonic(dlg, chLetter);
        EXPECT_TRUE(WaitUntil([&] { return dlg.FocusedControl() == nBox; }, 5s))
            << "Alt+" << chLetter << " focused control " << dlg.FocusedControl();
    }

    dlg.SetText(IDC_DIRECTORY, "");
    dlg.Focus(IDC_SEARCH);
    PressMnemonic(dlg, 'd');
    ASSERT_TRUE(WaitUntil([&] { return dlg.FocusedControl() == IDC_DIRECTORY; }, 5s));
    ::PostMessageA(dlg.Control(IDC_DIRECTORY), WM_CHAR, 'c', 1);
    EXPECT_TRUE(WaitUntil([&] { return dlg.Text(IDC_DIRECTORY) == "c"; }, 5s));
    EXPECT_TRUE(::IsWindow(dlg.Window()));
}

// The arrow keys move the focus within a group of controls. A label has no focus to show, and
// a label's id is -1.
TEST(OstrelDlgTest, TheArrowKeysNeverLeaveTheFocusOnALabel)
{
    CDialogUnderTest dlg;
    for (int nStart : {IDC_SUBDIRS, IDC_SEARCH, IDCANCEL})
        for (WPARAM nKey : {VK_DOWN, VK_UP})
        {
            dlg.Focus(nStart);
            ::PostMessageA(dlg.Control(nStart), WM_KEYDOWN, nKey, 1);
            EXPECT_TRUE(WaitUntil([&] { return dlg.FocusedControl() != nStart; }, 5s));
            const int nFocused = dlg.FocusedControl();
            EXPECT_TRUE(nFocused > 0 && nFocused != 0xFFFF)
                << "key " << nKey << " from control " << nStart << " gave " << nFocused;
        }
}

struct MasksCase
{
    const char* pszName;
    const char* pszMasks;
    bool bSubdirs;
    Rows expected;
};

// One test per case rather than a SCOPED_TRACE in a loop: GoogleTest starts a thread of its
// own for a thread's first trace, just as the search starts its worker, and under the i686
// emulation two threads starting together can swap their thread data (docs/testing-i386.md).
class SearchMasksTest : public SearchTest, public ::testing::WithParamInterface<MasksCase>
{
};

TEST_P(SearchMasksTest, ListsMatchesOfEachMaskOnceInAscendingPathOrder)
{
    Search(m_tree.Root(), GetParam().pszMasks, GetParam().bSubdirs);
    ExpectFinished(m_dlg, Prefixed(m_tree.Root(), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, SearchMasksTest,
    ::testing::Values(
        MasksCase{"AllFiles", "*.*", true, kAllFiles},
        MasksCase{"TopFolderOnly", "*.txt", false, {"Z.txt", "b.txt"}},
        MasksCase{"TwoMasks", "*.log;b*", true, {"a.log", "b.txt"}},
        MasksCase{"BlanksAndEmptyMasks", " *.log ;; b* ;", true, {"a.log", "b.txt"}},
        MasksCase{"LeadingSeparator", ";*.log", true, {"a.log"}},
        MasksCase{"TrailingSeparator", "*.log;", true, {"a.log"}},
        // b.txt matches both masks and is listed once.
        MasksCase{"FileOfTwoMasksOnce",
                  "*.txt;b*",
                  true,
                  {"Z.txt", "b.txt", "sub2\\e.txt", "sub\\c.txt", "sub\\deeper\\d.txt"}},
        // sub/*.txt names the files of *.txt in sub by the same paths.
        MasksCase{"FolderMaskWithSlash",
                  "*.txt;sub/*.txt",
                  true,
                  {"Z.txt", "b.txt", "sub2\\e.txt", "sub\\c.txt", "sub\\deeper\\d.txt"}},
        MasksCase{"NoMatch", "*.none", true, {}}, MasksCase{"Empty", "", true, {}},
        MasksCase{"OnlySeparator", ";", true, {}}, MasksCase{"OnlySeparators", ";;", true, {}},
        MasksCase{"OnlyBlanks", "  \t ", true, {}}),
    [](const ::testing::TestParamInfo<MasksCase>& info) {
        return std::string(info.param.pszName);
    });

TEST_F(SearchTest, CompletesTypedDirectoryWithBackslashButKeepsTheText)
{
    const std::string strTyped = m_tree.Root().substr(0, m_tree.Root().size() - 1);
    Search(strTyped, "*.*", true);
    ExpectFinished(m_dlg, Prefixed(m_tree.Root(), kAllFiles));
    EXPECT_EQ(m_dlg.Text(IDC_DIRECTORY), strTyped);
}

// As pasted with a blank beside it, or copied as a path, in double quotes.
TEST_F(SearchTest, TakesTheDirectoryWithoutBlanksOrQuotesAroundIt)
{
    const std::string strFolder = m_tree.Root().substr(0, m_tree.Root().size() - 1);
    for (const std::string& strTyped :
         {"  " + m_tree.Root() + " ", "\"" + strFolder + "\"", " \"" + m_tree.Root() + "\"\t"})
    {
        Search(strTyped, "*.*", true);
        ExpectFinished(m_dlg, Prefixed(m_tree.Root(), kAllFiles));
        EXPECT_EQ(m_dlg.Text(IDC_DIRECTORY), strTyped);
    }
}

// Pasted beyond code page 1252: a Cyrillic folder, and "m\x0101ja", whose best fit "maja" is
// another folder. Each is walked as itself, and its rows spell it as the code page does.
TEST_F(SearchTest, APastedDirectoryBeyondTheCodePageIsWalkedAsItself)
{
    ASSERT_EQ(GetACP(), 1252u);
    const CScratchFolder tree;
    tree.Put(L"\x043F\x0430\x043F\x043A\x0430\\cyrillic.txt", "");
    tree.Put(L"m\x0101ja\\macron.txt", "");
    tree.Put(L"maja\\plain.txt", "");
    const struct
    {
        const wchar_t* pwszFolder;
        const char* pszRow;
    } cases[] = {
        {L"\x043F\x0430\x043F\x043A\x0430", "?????\\cyrillic.txt"},
        {L"m\x0101ja\\", "m?ja\\macron.txt"},
    };
    for (const auto& c : cases)
    {
        m_dlg.SetText(IDC_DIRECTORY, tree.WidePath(c.pwszFolder));
        m_dlg.SetText(IDC_MASKS, "*.*");
        m_dlg.Click(IDC_SEARCH);
        ASSERT_TRUE(m_dlg.WaitForReady()) << c.pszRow;
        EXPECT_EQ(m_dlg.Rows(), Rows{tree.Root() + c.pszRow});
    }
}

// A pasted mask reads '?' for "\x0101", a wildcard that matches it, where its best fit would
// list "maja.txt" alone.
TEST_F(SearchTest, APastedMaskBeyondTheCodePageStillMatchesItsFiles)
{
    const CScratchFolder tree;
    tree.Put(L"m\x0101ja.txt", "");
    tree.Put(L"maja.txt", "");
    m_dlg.SetText(IDC_DIRECTORY, tree.Root());
    m_dlg.SetText(IDC_MASKS, std::wstring(L"m\x0101ja.*"));
    m_dlg.Click(IDC_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady());
    EXPECT_EQ(m_dlg.Rows(), (Rows{tree.Root() + "m?ja.txt", tree.Root() + "maja.txt"}));
}

TEST_F(SearchTest, EmptyDirectoryWalksCurrentFolderWithRelativePaths)
{
    char szOld[MAX_PATH];
    ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, szOld), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryA(m_tree.Root().c_str()));
    Search("", "*.*", true);
    ::SetCurrentDirectoryA(szOld);
    ExpectFinished(m_dlg, kAllFiles);
}

TEST_F(SearchTest, ExpandsInPlaceOnceAndKeepsFullHeight)
{
    const RECT rcCollapsed = m_dlg.WindowRect();
    m_dlg.MoveTo(10, 20);
    Search(m_tree.Root(), "*.*", true);
    const RECT rcExpanded = m_dlg.WindowRect();
    EXPECT_EQ(rcExpanded.left, 10);
    EXPECT_EQ(rcExpanded.top, 20);
    EXPECT_EQ(rcExpanded.right - rcExpanded.left, rcCollapsed.right - rcCollapsed.left);
    EXPECT_GT(Height(rcExpanded), Height(rcCollapsed));
    EXPECT_LE(m_dlg.ControlRect(IDC_STATUS).bottom, rcExpanded.bottom);

    Search(m_tree.Root(), "*.log", true);
    EXPECT_EQ(Height(m_dlg.WindowRect()), Height(rcExpanded));
}

TEST_F(SearchTest, NewSearchClearsTheListAtOnceAndDisablesCommands)
{
    Search(m_tree.Root(), "*.*", true);
    ASSERT_EQ(m_dlg.Rows().size(), kAllFiles.size());

    StartLongSearch();
    EXPECT_TRUE(m_dlg.Rows().empty());
    EXPECT_EQ(m_dlg.Text(IDC_FILES_FOUND), "Files found (0)");
    EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Searching...");
    ExpectEnabled(m_dlg, kAlwaysEnabled);
    ExpectEnabled(m_dlg, {{IDC_SEARCH, false},
                          {IDC_CANCEL_SEARCH, true},
                          {IDC_REPLACE, false},
                          {IDC_CANCEL_REPLACE, false}});

    // A search command arriving while the walk runs (Enter on the focused button) is ignored.
    m_dlg.SetText(IDC_MASKS, "*.log");
    m_dlg.Click(IDC_SEARCH);
    EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Searching...");

    m_dlg.Click(IDC_CANCEL_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady(10s));
    ExpectCancelled(m_dlg);
}

// The rows of a search go with their list view, an empty twin taking its place: the list the
// user sees keeps its id, its place, its column and its place in the tab order.
TEST_F(SearchTest, ARepeatedSearchShowsItsRowsInAListLikeTheFirst)
{
    Search(m_tree.Root(), "*.*", true);
    const HWND hFirst = m_dlg.Control(IDC_FILE_LIST);
    const RECT rcFirst = m_dlg.ControlRect(IDC_FILE_LIST);
    const HWND hBefore = ::GetWindow(hFirst, GW_HWNDPREV);
    const LONG_PTR nStyle = ::GetWindowLongPtrA(hFirst, GWL_STYLE);

    Search(m_tree.Root(), "*.txt", true);
    const HWND hShown = m_dlg.Control(IDC_FILE_LIST);
    ASSERT_NE(hShown, nullptr);
    EXPECT_EQ(m_dlg.Rows(), Prefixed(m_tree.Root(), {"Z.txt", "b.txt", "sub2\\e.txt", "sub\\c.txt",
                                                     "sub\\deeper\\d.txt"}));
    const RECT rcShown = m_dlg.ControlRect(IDC_FILE_LIST);
    EXPECT_TRUE(::EqualRect(&rcFirst, &rcShown));
    EXPECT_EQ(::GetWindow(hShown, GW_HWNDPREV), hBefore);
    EXPECT_EQ(::GetWindowLongPtrA(hShown, GWL_STYLE), nStyle);
    char szHeading[32] = "";
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = szHeading;
    column.cchTextMax = sizeof szHeading;
    ASSERT_TRUE(::SendMessageA(hShown, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(szHeading, "Filename");
    EXPECT_EQ(column.cx, 530);
}

TEST_F(SearchTest, CancelAfterTheWorkerPostedItsCompletionDiscardsTheResult)
{
    {
        const CClickBeforeMessage lateCancel(m_dlg.UiThreadId(), WM_SEARCH_DONE, IDC_CANCEL_SEARCH);
        ASSERT_TRUE(lateCancel.IsHooked());
        Search(m_tree.Root(), "*.*", true);
    }
    ExpectCancelled(m_dlg);
}

// The button clicked by keyboard is disabled at once; the focus must not be lost with it,
// or the keyboard (Escape included) stops working in the dialog.
TEST_F(SearchTest, KeyboardFocusMovesToTheButtonThatTakesOver)
{
    m_dlg.Focus(IDC_SEARCH);
    StartLongSearch();
    EXPECT_EQ(m_dlg.FocusedControl(), IDC_CANCEL_SEARCH);
    m_dlg.Click(IDC_CANCEL_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady(10s));
    EXPECT_EQ(m_dlg.FocusedControl(), IDC_SEARCH);
}

// While the About box is up, the dialog keeps the focused control to focus again on its
// return. A search that ends meanwhile disables "Cancel search"; the keyboard must then land
// on Search, not on the first tab stop, and a control still enabled keeps the focus.
TEST_F(SearchTest, AfterABoxClosesTheFocusIsOnTheButtonThatTookOver)
{
    CWinApp app;
    CWnd wndMain;
    wndMain.Attach(m_dlg.Window());
    app.m_pMainWnd = &wndMain;
    const auto WithAboutBoxOpen = [this](const auto& WhileOpen) {
        ::PostMessageA(m_dlg.Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        HWND hAbout = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            hAbout = ::FindWindowA("#32770", "About Tarvelo");
            return hAbout != nullptr && ::IsWindowVisible(hAbout);
        }));
        WhileOpen();
        ::PostMessageA(hAbout, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hAbout); }));
    };

    m_dlg.Focus(IDC_SEARCH);
    StartLongSearch();
    ASSERT_EQ(m_dlg.FocusedControl(), IDC_CANCEL_SEARCH);
    WithAboutBoxOpen([this] {
        m_dlg.Click(IDC_CANCEL_SEARCH);
        ASSERT_TRUE(m_dlg.WaitForReady(10s));
    });
    EXPECT_TRUE(WaitUntil([this] { return m_dlg.FocusedControl() == IDC_SEARCH; }, 5s))
        << "focused control " << m_dlg.FocusedControl();

    m_dlg.Focus(IDC_MASKS);
    WithAboutBoxOpen([] {});
    EXPECT_TRUE(WaitUntil([this] { return m_dlg.FocusedControl() == IDC_MASKS; }, 5s))
        << "focused control " << m_dlg.FocusedControl();
}

TEST_F(SearchTest, CloseDuringALongSearchStopsTheWalkAndEnds)
{
    StartLongSearch();
    ASSERT_EQ(m_dlg.Text(IDC_STATUS), "Searching...");
    INT_PTR nResult = 0;
    ASSERT_TRUE(m_dlg.Close(10s, &nResult));
    EXPECT_EQ(nResult, IDCANCEL);
}

// DM_SETDEFID and DM_REPOSITION have the numbers of the completions. Sent by another program
// during a walk they go to the dialog manager, and only the walk's own completion ends it,
// even where the message looks like one (wParam and lParam 0).
TEST_F(SearchTest, DialogManagerMessagesDuringAWalkAreNotTakenForItsEnd)
{
    StartLongSearch();
    for (const auto& [nMessage, wParam] :
         {std::pair<UINT, WPARAM>{DM_SETDEFID, 0}, {DM_REPOSITION, 0}, {DM_SETDEFID, IDC_SEARCH}})
    {
        ::SendMessageA(m_dlg.Window(), nMessage, wParam, 0);
        EXPECT_EQ(m_dlg.Text(IDC_STATUS), "Searching...") << "message " << nMessage;
        EXPECT_TRUE(m_dlg.IsEnabled(IDC_CANCEL_SEARCH)) << "message " << nMessage;
    }
    EXPECT_EQ(LOWORD(::SendMessageA(m_dlg.Window(), DM_GETDEFID, 0, 0)), IDC_SEARCH)
        << "the dialog manager did not get DM_SETDEFID";
    m_dlg.Click(IDC_CANCEL_SEARCH);
    ASSERT_TRUE(m_dlg.WaitForReady(10s));
    ExpectCancelled(m_dlg);
}

// Taken for a completion, a message that no worker posted would fill the list a second time.
TEST_F(SearchTest, ACompletionArrivingAfterTheWalksOwnChangesNothing)
{
    Search(m_tree.Root(), "*.*", true);
    ::SendMessageA(m_dlg.Window(), WM_SEARCH_DONE, 0, 0);
    ExpectFinished(m_dlg, Prefixed(m_tree.Root(), kAllFiles));
}
