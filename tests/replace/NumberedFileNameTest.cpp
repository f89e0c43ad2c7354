/*
 * Compares the names that two functions build from a path and a number with the expected ones.
 * NumberedFileName puts the number inside the name, SideFileName behind the whole of it, with a
 * tag at the end. The last test takes names so long that the side file's name has to be cut.
 */
#include "replace/NumberedFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(NumberedFileName, NumberGoesInFrontOfTheExtensionOfTheNameOnly)
{
    struct Case
    {
        const wchar_t* pszPath;
        unsigned nNumber;
        const wchar_t* pszExpected;
    };
    // Number 0 adds nothing. A dot counts only in the last part of the path, and not as its first
    // character: "dir.d\file" and ".profile" both get their number at the end.
    const Case cases[] = {
        {L"temp.txt", 0, L"temp.txt"},
        {L"temp.txt", 1, L"temp~1.txt"},
        {L"temp.txt", 12, L"temp~12.txt"},
        {L"C:\\dir.d\\file", 2, L"C:\\dir.d\\file~2"},
        {L"C:\\dir\\archive.tar.gz", 3, L"C:\\dir\\archive.tar~3.gz"},
        {L"C:\\dir\\.profile", 4, L"C:\\dir\\.profile~4"},
        {L"C:name.c", 5, L"C:name~5.c"},
        {L"\\\\?\\C:\\dir\\temp.txt", 1, L"\\\\?\\C:\\dir\\temp~1.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedFileName(c.pszPath, c.nNumber), c.pszExpected);
}

TEST(SideFileName, NamesItsTargetInAFormThatTheTargetsMaskDoesNotPickUp)
{
    struct Case
    {
        const wchar_t* pszTarget;
        const wchar_t* pszTag;
        unsigned nNumber;
        const wchar_t* pszExpected;
    };
    const Case cases[] = {
        {L"C:\\dir\\f093.txt", L"new", 0, L"C:\\dir\\f093.txt.~new"},
        {L"C:\\dir\\f093.txt", L"new", 1, L"C:\\dir\\f093.txt~1.~new"},
        {L"C:\\dir\\f093.txt", L"old", 2, L"C:\\dir\\f093.txt~2.~old"},
        {L"C:\\dir.d\\README", L"new", 0, L"C:\\dir.d\\README.~new"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SideFileName(c.pszTarget, c.pszTag, c.nNumber), c.pszExpected);
}

// A name of the longest length that a file system takes keeps its start and the side file's
// tail, within that length.
TEST(SideFileName, StaysWithinTheLongestName)
{
    // The folder alone is longer than 255, so the limit holds only for the name behind it.
    const std::wstring folder = L"\\\\?\\C:\\" + std::wstring(300, L'd') + L"\\";
    // With ".~new" added, a name of 250 just fits into 255 and one of 251 is one too long; "~12"
    // takes three more.
    for (const size_t nLength : {250u, 251u, 255u})
        for (const unsigned nNumber : {0u, 1u, 12u})
        {
            const std::wstring name = std::wstring(nLength - 4, L'f') + L".txt";
            const std::wstring side = SideFileName(folder + name, L"new", nNumber);
            ASSERT_EQ(side.compare(0, folder.size(), folder), 0);
            const std::wstring sideName = side.substr(folder.size());
            EXPECT_LE(sideName.size(), 255u) << nLength << ' ' << nNumber;
            EXPECT_EQ(sideName.substr(sideName.size() - 5), L".~new");
            EXPECT_EQ(sideName.substr(0, 200), name.substr(0, 200));
        }
}
} // namespace
