#include "replace/NumberedFileName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
TEST(NumberedFileName, NumberGoesInFrontOfTheExtensionOfTheNameOnly)
{
    struct Case
    {
        const char* pszPath;
        unsigned nNumber;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"temp.txt", 0, "temp.txt"},
        {"temp.txt", 1, "temp~1.txt"},
        {"temp.txt", 12, "temp~12.txt"},
        {"C:\\dir.d\\file", 2, "C:\\dir.d\\file~2"},
        {"C:\\dir\\archive.tar.gz", 3, "C:\\dir\\archive.tar~3.gz"},
        {"C:\\dir\\.profile", 4, "C:\\dir\\.profile~4"},
        {"C:name.c", 5, "C:name~5.c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedFileName(c.pszPath, c.nNumber), c.pszExpected) << c.pszPath;
}

TEST(SideFileName, NamesItsTargetInAFormThatTheTargetsMaskDoesNotPickUp)
{
    struct Case
    {
        const char* pszTarget;
        const char* pszTag;
        unsigned nNumber;
        size_t nLongestPath;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"C:\\dir\\f093.txt", "new", 0, 259, "C:\\dir\\f093.txt.~new"},
        {"C:\\dir\\f093.txt", "new", 1, 259, "C:\\dir\\f093.txt~1.~new"},
        {"C:\\dir\\f093.txt", "old", 2, 259, "C:\\dir\\f093.txt~2.~old"},
        {"C:\\dir.d\\README", "new", 0, 259, "C:\\dir.d\\README.~new"},
        // At the limit: no longer than the target, the start of its stem kept.
        {"C:\\dir\\f093.txt", "new", 0, 15, "C:\\dir\\f093.~0"},
        {"C:\\dir\\abcdefgh.txt", "new", 12, 19, "C:\\dir\\abcdefgh.~12"},
        {"C:\\dir\\abcdefghijkl", "new", 3, 19, "C:\\dir\\abcdefghi.~3"},
        {"C:\\dir\\.profile", "new", 1, 15, "C:\\dir\\.prof.~1"},
        {"C:\\dir\\abc", "new", 1, 10, "C:\\dir\\a~1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SideFileName(c.pszTarget, c.pszTag, c.nNumber, c.nLongestPath, CLeadBytes()),
                  c.pszExpected)
            << c.pszTarget << ' ' << c.nNumber;
}

// Whatever the length of the target's name, the side file's path fits wherever the target's
// own path does, and it is never the target itself.
TEST(SideFileName, FitsWhereverTheTargetFits)
{
    const std::string strFolder = "C:\\" + std::string(200, 'd') + "\\";
    for (size_t nLength = 2; nLength <= 40; ++nLength)
    {
        const std::string strTarget = strFolder + std::string(nLength - 1, 'n') + "t";
        for (unsigned nNumber = 0; nNumber < (nLength == 2 ? 10u : 100u); ++nNumber)
        {
            const std::string strSide =
                SideFileName(strTarget, "new", nNumber, strTarget.size(), CLeadBytes());
            EXPECT_LE(strSide.size(), strTarget.size()) << strSide;
            EXPECT_EQ(strSide.compare(0, strFolder.size(), strFolder), 0) << strSide;
            EXPECT_NE(strSide, strTarget);
        }
    }
}
// In a double-byte code page the name is found and cut by character: 表 is 95 5C, whose second
// byte is no backslash, and ア is 83 41, never cut after its first byte.
TEST(SideFileName, CutsTheNameByCharacterInADoubleByteCodePage)
{
    CLeadBytes leadBytes;
    leadBytes.Add(0x81, 0x9F);
    leadBytes.Add(0xE0, 0xFC);
    struct Case
    {
        const char* pszTarget;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"C:\\d\\\x95\x5C"
         "abc",
         "C:\\d\\\x95\x5C.~1"},
        {"C:\\d\\a\x83\x41"
         "bc",
         "C:\\d\\a.~1"},
        {"C:\\d\\\x95\x5C\x95\x5C", "C:\\d\\.~1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SideFileName(c.pszTarget, "new", 1, std::strlen(c.pszTarget), leadBytes),
                  c.pszExpected)
            << c.pszTarget;
}
} // namespace
