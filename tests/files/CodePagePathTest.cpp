#include "files/CodePagePath.h"

#include "platform/AnsiCodePage.h"

#include "tests/files/ShortNameTwins.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
std::wstring Widened(const std::string& strText)
{
    std::wstring text(strText.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_ACP, 0, strText.data(), static_cast<int>(strText.size()),
                                    text.data(), static_cast<int>(text.size())));
    return text;
}

// Under code page 1252: Cyrillic letters are not in it at all, and "ł" only as its best fit
// "l", which names another folder.
TEST(CodePagePath, ANameTheCodePageCannotSpellGivesWayToItsShortName)
{
    const CScratchFolder tree;
    const struct
    {
        const wchar_t* pwszFolder;
        bool bShortened;
    } cases[] = {
        {L"\x043F\x0430\x043F\x043A\x0430", true},
        {L"\x0142\x00F3\x0064\x017A", true},
        {L"caf\x00E9 and a long name", false},
    };
    for (const auto& c : cases)
    {
        const std::wstring relative = std::wstring(c.pwszFolder) + L"\\inner.txt";
        tree.Put(relative, "");
        const std::string strPath(CodePagePath(tree.WidePath(relative).c_str()));
        const std::string strFolderName =
            strPath.substr(tree.Root().size(), strPath.size() - tree.Root().size() - 10);
        EXPECT_EQ(strPath.substr(0, tree.Root().size()), tree.Root()) << strPath;
        EXPECT_EQ(strPath.substr(strPath.size() - 10), "\\inner.txt") << strPath;
        EXPECT_EQ(Widened(strFolderName) != c.pwszFolder, c.bShortened) << strPath;
        EXPECT_NE(GetFileAttributesA(strPath.c_str()), INVALID_FILE_ATTRIBUTES) << strPath;
    }
}

// A short name that another entry of the folder answers to first would lead a typed or picked
// path there; the name is then spelt as the code page spells it, and opens nothing.
TEST(CodePagePath, AShortNameThatLeadsToAnotherEntryIsNotTaken)
{
    ASSERT_EQ(GetACP(), 1252u);
    const CScratchFolder tree;
    PutShortNameTwins(tree);
    for (const ShortNameTwins& twins : kShortNameTwins)
    {
        const std::string strPath(CodePagePath(tree.WidePath(twins.Unspellable()).c_str()));
        const std::string strContent = tree.Get(strPath.substr(tree.Root().size()));
        if (ShortNameLeadsToPlainTwin(tree, twins))
        {
            EXPECT_EQ(strPath, tree.Root() + ExactAnsiText(twins.Unspellable()));
        }
        else
        {
            EXPECT_EQ(strContent, twins.UnspellableContent()) << strPath;
        }
    }
}

TEST(CodePagePath, AMissingPathIsSpeltAsTheCodePageSpellsIt)
{
    EXPECT_STREQ(CodePagePath(L"C:\\missing-\x043F\\a.txt"), "C:\\missing-?\\a.txt");
    EXPECT_STREQ(CodePagePath(L""), "");
    EXPECT_STREQ(CodePagePath(L"C:\\"), "C:\\");
}

// A typed path may hold wildcards; they must not lead to the short name of an entry they match.
TEST(CodePagePath, ANameWithWildcardsKeepsThem)
{
    const CScratchFolder tree;
    tree.Put(L"\x043F\x0430\x043F\x043A\x0430\\inner.txt", "");
    for (const wchar_t* pwszTyped : {L"\x043F?\x043F\x043A\x0430", L"\x043F*"})
    {
        const std::string strPath(CodePagePath(tree.WidePath(pwszTyped).c_str()));
        EXPECT_EQ(strPath, tree.Root() + ExactAnsiText(pwszTyped)) << strPath;
    }
}
} // namespace
