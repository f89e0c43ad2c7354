#include "resources/resource.h"
#include "tests/browse/BrowseWindow.h"
#include "tests/support/DialogUnderTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace
{
// Clicks "..." in the program's main dialog, lets drive work the browse window that opens
// and returns once it has closed again; false when no browse window came.
bool BrowseFromDialog(const CDialogUnderTest& dialog,
                      const std::function<void(const CBrowseWindow&)>& drive)
{
    // Posted: the handler runs the browse window's modal loop and returns only when it closes.
    PostMessageA(dialog.Window(), WM_COMMAND, MAKEWPARAM(IDC_BROWSE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.Control(IDC_BROWSE)));
    const std::atomic<bool> bNeverGiveUp{false};
    const CBrowseWindow window = CBrowseWindow::WaitFor(dialog.UiThreadId(), bNeverGiveUp);
    if (!window)
        return false;
    drive(window);
    window.WaitUntilClosed();
    // Once the handler has finished, the dialog answers messages again.
    SendMessageA(dialog.Window(), WM_NULL, 0, 0);
    return true;
}

std::string WindowsFolder()
{
    char szFolder[MAX_PATH];
    const UINT nLength = GetWindowsDirectoryA(szFolder, MAX_PATH);
    return nLength > 0 && nLength < MAX_PATH ? szFolder : "";
}

TEST(OnBrowseTest, ShowsTheProgramsTextsOwnedByTheDialog)
{
    const CDialogUnderTest dialog;
    std::string strCaption;
    std::string strPrompt;
    std::string strStatus;
    HWND hOwner = nullptr;
    bool bDialogEnabled = true;
    ASSERT_TRUE(BrowseFromDialog(dialog, [&](const CBrowseWindow& window) {
        strCaption = window.GetCaption();
        strPrompt = window.GetPrompt();
        strStatus = window.GetStatus();
        hOwner = window.GetOwner();
        bDialogEnabled = IsWindowEnabled(dialog.Window()) != FALSE;
        window.PressCancel();
    }));

    EXPECT_EQ(strCaption, "Select Directory");
    EXPECT_EQ(strPrompt, "Select a directory where you want to begin the search");
    EXPECT_EQ(strStatus, "") << "no status line";
    EXPECT_EQ(hOwner, dialog.Window());
    EXPECT_FALSE(bDialogEnabled) << "the browse window is modal to the dialog";
}

// Each expectation names its case rather than SCOPED_TRACE (see DirDialogTest.cpp).
TEST(OnBrowseTest, ChosenFolderEndsInOneBackslash)
{
    enum class Action
    {
        OkOnStartFolder,
        OkOnComputer,
        Cancel
    };
    struct Case
    {
        std::string strTyped;
        Action action;
        std::string strAfter;
    };
    const std::string folder = WindowsFolder();
    ASSERT_FALSE(folder.empty());
    const Case cases[] = {
        {folder + "\\", Action::OkOnStartFolder, folder + "\\"},
        {folder, Action::OkOnStartFolder, folder + "\\"},
        {"C:\\", Action::OkOnStartFolder, "C:\\"},
        {folder + "\\", Action::Cancel, folder + "\\"},
        {" typed \t", Action::Cancel, " typed \t"},
        // The computer has no file-system path: the browse fails and the text stays.
        {folder, Action::OkOnComputer, folder},
    };
    const CDialogUnderTest dialog;
    for (const Case& c : cases)
    {
        const std::string strCase =
            "typed \"" + c.strTyped + "\", action " + std::to_string(static_cast<int>(c.action));
        dialog.SetText(IDC_DIRECTORY, c.strTyped);
        ASSERT_TRUE(BrowseFromDialog(dialog, [&](const CBrowseWindow& window) {
            if (c.action == Action::Cancel)
            {
                window.PressCancel();
                return;
            }
            if (c.action == Action::OkOnComputer)
            {
                EXPECT_TRUE(window.SelectChildOfRoot("My Computer")) << strCase;
            }
            window.PressOk();
        })) << strCase;

        EXPECT_EQ(dialog.Text(IDC_DIRECTORY), c.strAfter) << strCase;
    }
}
} // namespace
