/*
 * Pins down what callers may rely on in the string class: when buffers are shared, how text is
 * built, searched, cut, trimmed, formatted and loaded, and how double-byte characters are kept
 * whole. Each test builds its own strings, so the tests can run in any order. The last three
 * depend on the system code page and skip themselves unless it is 932, since their byte values are
 * characters of that page.
 */
#include "platform/AnsiCodePage.h"
#include "platform/CString.h"

#include "PlatformBaseTestIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not on its size:
// for -37 it is 0 - 1 = -1.
int Sign(int n)
{
    return (n > 0) - (n < 0);
}

bool IsDoubleByteCodePage()
{
    return GetACP() == 932;
}

TEST(CStringTest, CopiesShareTheBufferUntilOneIsChanged)
{
    CString original("folder\\");
    CString copy(original);
    // The pointers are compared, not the texts: equal addresses show that copying did not
    // duplicate the characters.
    EXPECT_EQ(static_cast<const char*>(original), static_cast<const char*>(copy));

    copy += "file.txt";
    EXPECT_STREQ(original, "folder\\");
    EXPECT_STREQ(copy, "folder\\file.txt");

    CString viaBuffer(original);
    // GetBuffer has to give this string a buffer of its own before handing it out; otherwise the
    // strcpy would write into the text of original as well. The 7 counts characters without the
    // terminator.
    std::strcpy(viaBuffer.GetBuffer(7), "changed");
    viaBuffer.ReleaseBuffer();
    EXPECT_STREQ(original, "folder\\");
    EXPECT_STREQ(viaBuffer, "changed");
}

TEST(CStringTest, EmptyStringsAreNeverNull)
{
    const CString empty;
    const CString fromNull(static_cast<const char*>(nullptr));
    CString emptied("x");
    emptied.Empty();
    const CString* const strings[] = {&empty, &fromNull, &emptied};
    for (const CString* p : strings)
    {
        ASSERT_NE(static_cast<const char*>(*p), nullptr);
        EXPECT_STREQ(*p, "");
        EXPECT_TRUE(p->IsEmpty());
        EXPECT_EQ(p->GetLength(), 0);
    }
}

TEST(CStringTest, ConcatenationKeepsEveryPiece)
{
    CString text("a");
    text += text; // the appended text is the string's own buffer
    text += 'b';
    // The count limits the piece to "c", so the text grows from "aa" through "aab" to "aabc".
    text += CString("cd", 1);
    EXPECT_STREQ(text, "aabc");
    EXPECT_STREQ(CString("x") + "y" + 'z' + CString("w"), "xyzw");
    EXPECT_STREQ("p" + CString("q"), "pq");
    EXPECT_STREQ('r' + CString("s"), "rs");

    CString built;
    for (int i = 0; i < 1000; ++i)
        built += 'k';
    EXPECT_EQ(built.GetLength(), 1000);
    // A match at 998 needs a 'k' at both 998 and 999, the last two positions.
    EXPECT_EQ(built.Find("kk", 998), 998);
}

TEST(CStringTest, EqualityComparesWholeTexts)
{
    EXPECT_TRUE(CString("abc") == CString("abc"));
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abc") != CString("abcd"));
    EXPECT_TRUE(CString("abc") != "ABC");
    EXPECT_TRUE("ab" != CString("abc"));
}

TEST(CStringTest, CompareOrdersByUnsignedCharacterCode)
{
    struct Case
    {
        const char* pszLeft;
        const char* pszRight;
        int nSign;
    } const cases[] = {
        {"B.TXT", "a.txt", -1},            // capitals before small letters, no case folding
        {"d\\a.txt", "d\\a\\x.txt", -1},   // a dot sorts below a backslash
        {"d\\sub\\x.txt", "d\\t.txt", -1}, // a subfolder before a later file
        {"abc", "abcd", -1},               // a prefix is smaller
        {"\xE9t\xE9", "zzz", 1},           // bytes above 127 are not negative
        {"same", "same", 0},
        {"", "", 0},
        {"", "a", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(CString(c.pszLeft).Compare(c.pszRight)), c.nSign)
            << c.pszLeft << " vs " << c.pszRight;
        // Swapping the sides must flip the sign, and equal texts stay at 0.
        EXPECT_EQ(Sign(CString(c.pszRight).Compare(c.pszLeft)), -c.nSign)
            << c.pszRight << " vs " << c.pszLeft;
    }
}

TEST(CStringTest, FindSearchesFromTheStart)
{
    const CString text("one;two;;three");
    EXPECT_EQ(text.Find(';'), 3);
    EXPECT_EQ(text.Find(';', 4), 7);
    EXPECT_EQ(text.Find(";;"), 7);
    EXPECT_EQ(text.Find("three", 9), 9);
    // The only "three" starts at 9, so a search from 10 has passed it.
    EXPECT_EQ(text.Find("three", 10), -1);
    EXPECT_EQ(text.Find('x'), -1);
    EXPECT_EQ(text.Find(';', 100), -1);
    // A negative start counts as 0, while one past the end, as above, finds nothing.
    EXPECT_EQ(text.Find(';', -5), 3);
}

TEST(CStringTest, PiecesAreClampedToTheText)
{
    const CString text("abcdef");
    // A negative start is raised to 0 without shortening the count, so Mid(-1, 2) gives "ab" and
    // not "a". A negative count gives an empty piece, and a count past the end stops there.
    struct Case
    {
        CString piece;
        const char* pszExpected;
    } const cases[] = {
        {text.Mid(2), "cdef"}, {text.Mid(2, 3), "cde"},   {text.Mid(4, 10), "ef"},
        {text.Mid(10), ""},    {text.Mid(-1, 2), "ab"},   {text.Mid(1, -1), ""},
        {text.Left(2), "ab"},  {text.Left(99), "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.piece, c.pszExpected);
}

TEST(CStringTest, TrimRemovesCWhiteSpaceOnly)
{
    CString text(" \t\n\v\f\r *.txt \xA0\r\n\t ");
    text.TrimLeft();
    EXPECT_STREQ(text, "*.txt \xA0\r\n\t ");
    // Trimming stops at 0xA0, which is not white space here, so the space in front of it stays
    // too.
    text.TrimRight();
    EXPECT_STREQ(text, "*.txt \xA0");

    CString blank(" \t ");
    blank.TrimLeft();
    EXPECT_TRUE(blank.IsEmpty());
}

TEST(CStringTest, FormatWritesTextsOfAnyLength)
{
    CString text;
    text.Format("Files found (%d)", 12345);
    EXPECT_STREQ(text, "Files found (12345)");

    // Long enough to outgrow a small fixed buffer; the total is 5000 + 1 + 3 = 5004.
    const std::string longPiece(5000, 'x');
    text.Format("%s|%s", longPiece.c_str(), "end");
    EXPECT_EQ(text.GetLength(), 5004);
    EXPECT_EQ(text.Find("|end"), 5000);
}

TEST(CStringTest, LoadStringReadsTheModulesStringTable)
{
    CString text("stale");
    EXPECT_TRUE(text.LoadString(IDS_TEST_SHORT));
    EXPECT_STREQ(text, "Search and Replace");

    EXPECT_TRUE(text.LoadString(IDS_TEST_LONG));
    // One character more than a 256-byte buffer could hold, so a load that cuts the text shows up
    // here and in the last two characters below.
    EXPECT_EQ(text.GetLength(), 257);
    EXPECT_EQ(text.Mid(255), "f!");

    // A failed load must also clear the long text left by the call before.
    EXPECT_FALSE(text.LoadString(IDS_TEST_MISSING));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, BufferTakesTheResultOfAFixedSizeCall)
{
    CString directory;
    const DWORD dwLength = GetCurrentDirectoryA(MAX_PATH, directory.GetBuffer(MAX_PATH));
    directory.ReleaseBuffer();
    ASSERT_GT(dwLength, 0u);
    // On success the call returns the length without the terminator, which must match what
    // ReleaseBuffer measured.
    EXPECT_EQ(directory.GetLength(), static_cast<int>(dwLength));

    CString cut("abcdef");
    // Asking for less room than the text takes must keep the text; ReleaseBuffer(3) then cuts it
    // to three characters.
    cut.GetBuffer(0);
    cut.ReleaseBuffer(3);
    EXPECT_STREQ(cut, "abc");
}

// Run under a double-byte code page by the second registration of this program.
TEST(CStringTest, DoubleByteFindMatchesOnlyOnCharacterBoundaries)
{
    if (!IsDoubleByteCodePage())
        GTEST_SKIP() << "the system code page has no double-byte characters";
    // "\x95\x5C" is one character whose trail byte is a backslash.
    const CString path("d\\\x95\x5C\\x");
    EXPECT_EQ(path.Find('\\'), 1);
    // The bytes at 2 and 3 form one character, so the backslash value at 3 is passed over and the
    // separator at 4 is found.
    EXPECT_EQ(path.Find('\\', 2), 4);
    EXPECT_EQ(path.Find("\\x"), 4);
    EXPECT_EQ(path.Find('\\', 3), 4); // a start inside a character moves to the next one
}

TEST(CStringTest, DoubleByteCharactersCompareAsOneCode)
{
    if (!IsDoubleByteCodePage())
        GTEST_SKIP() << "the system code page has no double-byte characters";
    // 0x81 0x40 is a double-byte character (code 0x8140); 0xB1 is a single-byte one.
    EXPECT_GT(CString("a\x81\x40").Compare("a\xB1"), 0);
    // Byte by byte 0x81 would sort below 0xB1; as whole codes 0x8140 is above 0xB1.
    EXPECT_LT(CString("a\xB1").Compare("a\x81\x40"), 0);
    EXPECT_LT(CString("\x81\x40").Compare("\x81\x41"), 0);
    EXPECT_EQ(CString("\x81\x40z").Compare("\x81\x40z"), 0);
}

// Texts compared past a shared start must start on a boundary: "\xB1x" and "\x81x" alone
// would compare a trail byte as a character of its own.
TEST(CStringTest, DoubleByteWholeCharactersNeverEndInsideOne)
{
    if (!IsDoubleByteCodePage())
        GTEST_SKIP() << "the system code page has no double-byte characters";
    const CAnsiCodePage& codePage = CAnsiCodePage::System();
    const char* const pszPath = "d\\\x95\x5C\\x";
    const struct
    {
        std::size_t nBytes;
        // The longest length up to nBytes that ends between characters: 3 would split the pair at
        // 2 and 3, so it falls back to 2, and 100 is limited to the text's 6 bytes.
        std::size_t nWhole;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 6}, {100, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(codePage.WholeCharacters(pszPath, c.nBytes), c.nWhole) << c.nBytes;
    EXPECT_EQ(codePage.WholeCharacters("\x88\xB1x", 1), 0u);
    // Whole codes decide: 0x88B1 is above 0x8881. Starting after the shared 0x88 would set the
    // single byte 0xB1 against the pair 0x8178 and turn the result round.
    EXPECT_GT(codePage.Compare("\x88\xB1x", "\x88\x81x"), 0);
}
} // namespace
