#include "tests/support/DialogUnderTest.h"

#include "platform/CString.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{
// Built with the program's resources less the About item's string: the system menu stays
// as the system made it.
TEST(WithoutAboutItem, SystemMenuHasNeitherSeparatorNorItem)
{
    CString strAbout;
    ASSERT_FALSE(strAbout.LoadString(IDS_ABOUTBOX));

    CDialogUnderTest dialog;
    const HMENU hMenu = ::GetSystemMenu(dialog.Window(), FALSE);
    ASSERT_NE(hMenu, nullptr);
    const int nItems = ::GetMenuItemCount(hMenu);
    EXPECT_EQ(::GetMenuState(hMenu, IDM_ABOUTBOX, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Reverting gives a fresh copy of the system's own menu to compare with.
    ::GetSystemMenu(dialog.Window(), TRUE);
    const HMENU hSystemMenu = ::GetSystemMenu(dialog.Window(), FALSE);
    ASSERT_NE(hSystemMenu, nullptr);
    EXPECT_EQ(nItems, ::GetMenuItemCount(hSystemMenu));
}
} // namespace
