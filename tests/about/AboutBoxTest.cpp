#include "tests/support/DialogUnderTest.h"
#include "tests/support/WaitUntil.h"

#include "platform/CWinApp.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
HWND FindAboutBox()
{
    return ::FindWindowA("#32770", "About Tarvelo");
}

std::string WindowText(HWND hWnd)
{
    char szText[256] = "";
    ::GetWindowTextA(hWnd, szText, sizeof szText);
    return szText;
}

std::string ClassName(HWND hWnd)
{
    char szClass[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    return szClass;
}

bool HasStyles(HWND hWnd, LONG_PTR nStyles)
{
    return (::GetWindowLongPtrA(hWnd, GWL_STYLE) & nStyles) == nStyles;
}

// The main dialog as the program runs it: the application's main window, which the About
// box takes as its owner.
class AboutBoxTest : public ::testing::Test
{
protected:
    AboutBoxTest()
    {
        m_wndMain.Attach(m_dialog.Window());
        m_app.m_pMainWnd = &m_wndMain;
    }

    // A box left open by a failed check would keep the main dialog from closing.
    void TearDown() override
    {
        if (const HWND hAbout = FindAboutBox())
            ::PostMessageA(hAbout, WM_COMMAND, IDCANCEL, 0);
    }

    // Posted: the command returns only once the box has closed.
    HWND OpenAboutBox(WPARAM nCommand) const
    {
        ::PostMessageA(m_dialog.Window(), WM_SYSCOMMAND, nCommand, 0);
        HWND hAbout = nullptr;
        WaitUntil([&] {
            hAbout = FindAboutBox();
            return hAbout != nullptr && ::IsWindowVisible(hAbout);
        });
        return hAbout;
    }

    static bool ClickOk(HWND hAbout)
    {
        ::SendMessageA(::GetDlgItem(hAbout, IDOK), BM_CLICK, 0, 0);
        return WaitUntil([&] { return !::IsWindow(hAbout); });
    }

    bool IsInMoveLoop() const
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(m_dialog.UiThreadId(), &info) &&
               (info.flags & GUI_INMOVESIZE) != 0;
    }

    // Synchronous, bounded: a command that opened the box would not return in time.
    bool SendSysCommand(WPARAM nCommand) const
    {
        DWORD_PTR nResult = 0;
        return ::SendMessageTimeoutA(m_dialog.Window(), WM_SYSCOMMAND, nCommand, 0, SMTO_NORMAL,
                                     5000, &nResult) != 0;
    }

    CDialogUnderTest m_dialog;
    CWinApp m_app;
    CWnd m_wndMain;
};

TEST_F(AboutBoxTest, SystemMenuEndsWithSeparatorAndAboutItem)
{
    const HMENU hMenu = ::GetSystemMenu(m_dialog.Window(), FALSE);
    ASSERT_NE(hMenu, nullptr);
    const int nItems = ::GetMenuItemCount(hMenu);
    ASSERT_GE(nItems, 2);

    MENUITEMINFOA separator = {};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE;
    ASSERT_TRUE(::GetMenuItemInfoA(hMenu, nItems - 2, TRUE, &separator));
    EXPECT_NE(separator.fType & MFT_SEPARATOR, 0u);

    char szText[64] = "";
    MENUITEMINFOA about = {};
    about.cbSize = sizeof about;
    about.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    about.dwTypeData = szText;
    about.cch = sizeof szText;
    ASSERT_TRUE(::GetMenuItemInfoA(hMenu, nItems - 1, TRUE, &about));
    EXPECT_EQ(about.fType, static_cast<UINT>(MFT_STRING));
    EXPECT_EQ(about.wID, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_STREQ(szText, "&About Tarvelo...");

    // Reverting gives a fresh copy of the system's own menu: the two items are all we added.
    ::GetSystemMenu(m_dialog.Window(), TRUE);
    EXPECT_EQ(nItems, ::GetMenuItemCount(::GetSystemMenu(m_dialog.Window(), FALSE)) + 2);
}

// Every command whose low four bits are the system's own opens the box; the main dialog
// takes no input while it is open and takes it again once OK has closed it.
TEST_F(AboutBoxTest, AboutCommandsOpenTheBoxAndOkClosesIt)
{
    for (const WPARAM nCommand : {WPARAM{IDM_ABOUTBOX}, WPARAM{0x0013}, WPARAM{0x001F}})
    {
        SCOPED_TRACE(nCommand);
        const HWND hAbout = OpenAboutBox(nCommand);
        ASSERT_NE(hAbout, nullptr);
        EXPECT_EQ(::GetWindow(hAbout, GW_OWNER), m_dialog.Window());
        EXPECT_FALSE(::IsWindowEnabled(m_dialog.Window()));

        ASSERT_TRUE(ClickOk(hAbout));
        EXPECT_TRUE(::IsWindowEnabled(m_dialog.Window()));
    }
}

TEST_F(AboutBoxTest, OtherCommandsOfTheProgramsRangeOpenNothing)
{
    for (const WPARAM nCommand : {WPARAM{0x000F}, WPARAM{0x0020}})
    {
        SCOPED_TRACE(nCommand);
        EXPECT_TRUE(SendSysCommand(nCommand));
        EXPECT_EQ(FindAboutBox(), nullptr);
    }
}

struct ExpectedControl
{
    const char* pszClass;
    int nID;
    const char* pszText;
    RECT rcDialogUnits; // x, y, width, height
    LONG_PTR nStyles;
};

TEST_F(AboutBoxTest, BoxShowsTheIconNameVersionAndNotice)
{
    const HWND hAbout = OpenAboutBox(IDM_ABOUTBOX);
    ASSERT_NE(hAbout, nullptr);
    EXPECT_TRUE(HasStyles(hAbout, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    EXPECT_FALSE(HasStyles(hAbout, WS_MINIMIZEBOX));
    EXPECT_EQ(::GetWindowLongPtrA(hAbout, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    LOGFONTA font = {};
    ASSERT_NE(::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(hAbout, WM_GETFONT, 0, 0)),
                           sizeof font, &font),
              0);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");

    const std::vector<ExpectedControl> expected = {
        {"Static", -1, nullptr, {11, 17, 21, 20}, WS_VISIBLE | SS_ICON},
        {"Static",
         -1,
         "Tarvelo Version 1.0",
         {40, 10, 119, 8},
         WS_VISIBLE | SS_CENTER | SS_NOPREFIX | WS_GROUP},
        {"Static",
         -1,
         "Written by the Tarvelo team\nCopyright (C) 2026 Tarvelo",
         {40, 25, 119, 20},
         WS_VISIBLE | SS_CENTER | WS_GROUP},
        {"Button",
         IDOK,
         "OK",
         {178, 18, 50, 14},
         WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    };
    HWND hControl = ::GetWindow(hAbout, GW_CHILD);
    for (const ExpectedControl& control : expected)
    {
        SCOPED_TRACE(control.nID == IDOK ? "OK" : control.pszText ? control.pszText : "icon");
        ASSERT_NE(hControl, nullptr);
        EXPECT_EQ(ClassName(hControl), control.pszClass);
        EXPECT_EQ(::GetDlgCtrlID(hControl), control.nID);
        if (control.pszText != nullptr)
        {
            EXPECT_EQ(WindowText(hControl), control.pszText);
        }
        else
        {
            EXPECT_NE(::SendMessageA(hControl, STM_GETICON, 0, 0), 0);
        }
        EXPECT_TRUE(HasStyles(hControl, control.nStyles));

        // Position and size are converted to pixels each on its own, as the dialog
        // manager converts them.
        RECT rcExpected = control.rcDialogUnits;
        ::MapDialogRect(hAbout, &rcExpected);
        RECT rcControl;
        ::GetWindowRect(hControl, &rcControl);
        ::MapWindowPoints(nullptr, hAbout, reinterpret_cast<POINT*>(&rcControl), 2);
        EXPECT_EQ(rcControl.left, rcExpected.left);
        EXPECT_EQ(rcControl.top, rcExpected.top);
        if (control.pszText != nullptr) // an icon control takes the icon's size
        {
            EXPECT_EQ(rcControl.right - rcControl.left, rcExpected.right);
            EXPECT_EQ(rcControl.bottom - rcControl.top, rcExpected.bottom);
        }
        hControl = ::GetWindow(hControl, GW_HWNDNEXT);
    }
    EXPECT_EQ(hControl, nullptr);
    EXPECT_TRUE(ClickOk(hAbout));
}

// Minimising and restoring complete after the command has returned. Under Wine with no
// window manager, a window minimised just after its first show is shown again by its own
// late map event when the machine is busy: the minimise is then given again.
TEST_F(AboutBoxTest, MinimiseAndRestoreAreCarriedOut)
{
    const HWND hDialog = m_dialog.Window();
    bool bMinimised = false;
    for (int nTry = 0; nTry < 3 && !bMinimised; ++nTry)
    {
        ASSERT_TRUE(SendSysCommand(SC_MINIMIZE));
        bMinimised = WaitUntil([&] { return ::IsIconic(hDialog) != FALSE; }, 3s);
    }
    EXPECT_TRUE(bMinimised);
    ASSERT_TRUE(SendSysCommand(SC_RESTORE));
    EXPECT_TRUE(WaitUntil([&] { return ::IsIconic(hDialog) == FALSE; }));
}

// The move from the system menu is the keyboard move: each arrow key moves the window by a
// step and Enter ends the move where it is.
TEST_F(AboutBoxTest, MoveIsCarriedOut)
{
    const RECT rcBefore = m_dialog.WindowRect();
    ::PostMessageA(m_dialog.Window(), WM_SYSCOMMAND, SC_MOVE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsInMoveLoop(); }));
    for (int i = 0; i < 3; ++i)
    {
        const LONG nLeft = m_dialog.WindowRect().left;
        ::PostMessageA(m_dialog.Window(), WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_TRUE(WaitUntil([&] { return m_dialog.WindowRect().left > nLeft; }));
    }
    ::PostMessageA(m_dialog.Window(), WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsInMoveLoop(); }));
    EXPECT_GT(m_dialog.WindowRect().left, rcBefore.left);
    EXPECT_EQ(m_dialog.WindowRect().top, rcBefore.top);
}

TEST_F(AboutBoxTest, CloseEndsTheDialogThroughItsCancelCommand)
{
    const HWND hDialog = m_dialog.Window();
    ::PostMessageA(hDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(hDialog); }));
    INT_PTR nResult = 0;
    ASSERT_TRUE(m_dialog.Close(std::chrono::seconds(10), &nResult));
    EXPECT_EQ(nResult, IDCANCEL);
}
} // namespace
