/*
 * Runs a table of raw file contents through a reference rewrite and the fast scanner, and compares
 * both with a result written out by hand. The reference is checked first and ends the case if it
 * disagrees, so a wrong table entry is not blamed on the scanner. The fast scan is then repeated
 * with several block and read sizes, so that characters and matches are cut at different places.
 * One further run with small blocks checks how many passes over the file were needed.
 */
#include "replace/ReplaceScanner.h"
#include "tests/replace/ReferenceScan.h"
#include "tests/replace/ScanHarness.h"
#include "tests/replace/TestCodePages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace std::string_literals;

// Small blocks, so that a file can turn out other than its first block suggested.
constexpr ScanShape kSmallBlocks{16, 16};
// The first number is the block size and the second the largest single read. Sizes of 1, 2, 3, 5
// and 7 are there to part the bytes of a character or a match; the last shape uses the scanner's
// own default.
const std::vector<ScanShape> kShapes = {{1, 1},
                                        {2, 1},
                                        {3, 2},
                                        {5, 64},
                                        {7, 3},
                                        kSmallBlocks,
                                        {CReplaceScanner::kDefaultBlockSize, 1 << 20}};

struct EncodingCase
{
    const char* pszName;
    // The code page in which strFind and strReplace are written. Under 1252 the find byte 0xE9 is
    // an e with an acute accent, which a UTF-8 file holds as 0xC3 0xA9.
    TestCodePage codePage;
    // The bytes of the file. Texts with zero bytes need the s suffix on their literal, since a
    // plain literal would end at the first zero.
    std::string strRaw;
    std::string strFind;
    std::string strReplace;
    // Also a byte-exact text: line ends, byte order marks and incomplete characters must come out
    // as they went in.
    std::string strExpected;
    // Passes over the file in small blocks: a second only where the first guessed wrong.
    // UTF-16's first pass, in text mode, ends at the byte order mark.
    int nPasses;
};

// 40 bytes fill more than two blocks of 16, so whatever follows them is not seen with the first
// block. It must be defined above the table, because objects in one file are initialized in the
// order of their definitions.
const std::string kLongAscii(40, '-');

// Literals are split after a hex escape wherever the next character is a hex digit, which would
// otherwise join the escape. For the UTF-8 cases under 932, take 0xE3 0x81 0x81 a b: as UTF-8 it
// is one character and then ab, which matches. As Shift-JIS it is the pairs 0xE3 0x81 and 0x81 a,
// then a lone b, so nothing matches. A late 0x83 makes the file invalid UTF-8, and the second pass
// must therefore leave that ab alone.
const std::vector<EncodingCase> kEncodingCases = {
    {"Shift-JIS: no occurrence begins on a second byte", TestCodePage::Japanese932,
     "\x83\x41"
     "b \x95\x5C"
     "AB xab",
     "ab", "X",
     "\x83\x41"
     "b \x95\x5C"
     "X xX",
     1},
    {"Shift-JIS: a byte below 0x40 begins a character again", TestCodePage::Japanese932,
     "\x83 ab\x83"
     "ab",
     "ab", "X",
     "\x83 X\x83"
     "ab",
     1},
    {"Shift-JIS: a second byte that is a backslash", TestCodePage::Japanese932, "\x83\x5C\\", "\\",
     "/", "\x83\x5C/", 1},
    {"Shift-JIS: a find beyond ASCII", TestCodePage::Japanese932, "\x95\x5C\x83\x41", "\x83\x41",
     "a",
     "\x95\x5C"
     "a",
     1},
    {"Shift-JIS: a second byte is no letter to fold", TestCodePage::Japanese932,
     "\x83\x61"
     "B \x83\x41"
     "B",
     "\x83\x41"
     "b",
     "X",
     "\x83\x61"
     "B X",
     1},
    {"ASCII under code page 932", TestCodePage::Japanese932, "abc", "b", "X", "aXc", 1},
    {"UTF-8 under code page 932: no Shift-JIS pairs", TestCodePage::Japanese932,
     "\xE3\x81\x81"
     "ab",
     "ab", "X",
     "\xE3\x81\x81"
     "X",
     1},
    {"UTF-8 under code page 932 turned invalid: Shift-JIS pairs after all",
     TestCodePage::Japanese932,
     "\xE3\x81\x81"
     "ab" +
         kLongAscii + "\x83",
     "ab", "X",
     "\xE3\x81\x81"
     "ab" +
         kLongAscii + "\x83",
     2},
    {"UTF-8 under code page 932 turned invalid: no pair met", TestCodePage::Japanese932,
     "ab" + kLongAscii + "\x83", "ab", "X", "X" + kLongAscii + "\x83", 1},
    {"UTF-8: a find beyond ASCII is matched as UTF-8", TestCodePage::Windows1252,
     "un CAF\xC3\xA9 noir", "caf\xE9", "th\xE9", "un th\xC3\xA9 noir", 1},
    {"UTF-8: a code page byte never matches inside a character", TestCodePage::Windows1252,
     "\xE9\x83\xA8 \xC3\xA9", "\xE9", "e", "\xE9\x83\xA8 e", 1},
    {"UTF-8 that turns invalid after the first block is code page text", TestCodePage::Windows1252,
     "caf\xC3\xA9 " + kLongAscii + " caf\xE9", "caf\xE9", "tea",
     "caf\xC3\xA9 " + kLongAscii + " tea", 2},
    {"UTF-8 with a byte order mark stays UTF-8 when invalid", TestCodePage::Windows1252,
     "\xEF\xBB\xBF"
     "caf\xE9 caf\xC3\xA9",
     "caf\xE9", "tea",
     "\xEF\xBB\xBF"
     "caf\xE9 tea",
     1},
    {"code page 1252 text", TestCodePage::Windows1252, "un caf\xE9 noir", "caf\xE9", "th\xE9",
     "un th\xE9 noir", 1},
    {"ASCII text with a replacement beyond ASCII is code page text", TestCodePage::Windows1252,
     "a-b\r\n", "a", "\xE9", "\xE9-b\r\n", 2},
    {"ASCII text with a find beyond ASCII needs no second pass", TestCodePage::Windows1252,
     "cafe" + kLongAscii, "caf\xE9", "x", "cafe" + kLongAscii, 1},
    {"UTF-16: whole code units, letters folded", TestCodePage::Windows1252,
     "\xFF\xFE"
     "C\0O\0L\0O\0U\0R\0 \0c\0o\0l\0o\0u\0r\0"s,
     "colour", "color",
     "\xFF\xFE"
     "c\0o\0l\0o\0r\0 \0c\0o\0l\0o\0r\0"s,
     2},
    {"UTF-16: a longer replacement shifts nothing", TestCodePage::Windows1252,
     "\xFF\xFE"
     "a\0-\0b\0"s,
     "a", "xy",
     "\xFF\xFE"
     "x\0y\0-\0b\0"s,
     2},
    {"UTF-16: never half a code unit", TestCodePage::Windows1252,
     "\xFF\xFE\0"
     "a\0\0"s,
     "a", "xy",
     "\xFF\xFE\0"
     "a\0\0"s,
     2},
    {"UTF-16: a byte from A to Z folds only as a code unit", TestCodePage::Japanese932,
     "\xFF\xFE"
     "H\x88h\x88"s,
     "\x95\x5C", "x",
     "\xFF\xFE"
     "H\x88x\0"s,
     2},
    {"UTF-16 big-endian", TestCodePage::Windows1252, "\xFE\xFF\0C\0a\0f\0\xE9\0\n"s, "caf\xE9",
     "tea", "\xFE\xFF\0t\0e\0a\0\n"s, 2},
    {"UTF-16: no line-end translation, an odd last byte kept", TestCodePage::Windows1252,
     "\xFF\xFE\n\0a\0\r"s, "a", "b", "\xFF\xFE\n\0b\0\r"s, 2},
    {"UTF-32: a longer replacement keeps whole code units", TestCodePage::Windows1252,
     "\xFF\xFE\0\0a\0\0\0-\0\0\0b\0\0\0"s, "a", "xy", "\xFF\xFE\0\0x\0\0\0y\0\0\0-\0\0\0b\0\0\0"s,
     2},
    {"UTF-32 big-endian, letters folded", TestCodePage::Windows1252,
     "\0\0\xFE\xFF\0\0\0C\0\0\0a\0\0\0f\0\0\0\xE9\0\0\0\n"s, "caf\xE9", "tea",
     "\0\0\xFE\xFF\0\0\0t\0\0\0e\0\0\0a\0\0\0\n"s, 2},
    {"UTF-32: a byte from A to Z folds only as a code unit, a part of one kept",
     TestCodePage::Windows1252, "\xFF\xFE\0\0A\x01\0\0a\0\0\0a\0"s, "A", "X",
     "\xFF\xFE\0\0A\x01\0\0X\0\0\0a\0"s, 2},
};

// Holds no state; it only ties the test below to its parameter type.
class EncodingCases : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(EncodingCases, EachFileComesOutAsItsEncodingsRuleSays)
{
    const EncodingCase& c = GetParam();
    const TextForms forms = TestTextForms(c.strFind, c.strReplace, c.codePage);
    ASSERT_EQ(ReferenceRewriteIn(c.strRaw, forms), c.strExpected);
    // The output must not depend on where blocks and reads happen to end.
    for (const ScanShape& shape : kShapes)
    {
        EXPECT_EQ(FastRewriteIn(c.strRaw, forms, shape).strOutput, c.strExpected)
            << "block " << shape.nBlockSize << ", reads of " << shape.nMaxChunk;
    }
    // The count is checked for this shape only, because a larger block could take in the whole
    // file and guess right the first time.
    EXPECT_EQ(FastRewriteIn(c.strRaw, forms, kSmallBlocks).nPasses, c.nPasses);
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingCases, testing::ValuesIn(kEncodingCases),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "UTF-8: a find" becomes "UTF_8__a_find". Names must still
                             // differ after this change, so two cases may not differ in
                             // punctuation alone.
                             std::string strName;
                             // The cast is needed because isalnum is undefined for negative values
                             // other than EOF, which a plain char above 127 can be.
                             for (const char* p = info.param.pszName; *p; ++p)
                                 strName += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return strName;
                         });

TEST(Encodings, CodePageTextWithAnAsciiFindIsReadOnceAsToday)
{
    const TextForms forms = TestTextForms("ab", "X", TestCodePage::Windows1252);
    // The first text is invalid UTF-8 within its first block; the second looks like UTF-8 until
    // its last byte. The letters a and b have the same bytes in UTF-8 and in code page 1252, so a
    // wrong guess changes no match and one pass is enough.
    for (const std::string& strRaw : {"xab\xE9" + kLongAscii, "\xC3\xA9"
                                                              "ab" +
                                                                  kLongAscii + "\xE9"})
    {
        const RewriteOutcome outcome = FastRewriteIn(strRaw, forms, kSmallBlocks);
        EXPECT_EQ(outcome.nPasses, 1);
        EXPECT_EQ(outcome.strOutput, FastRewrite(strRaw, "ab", "X", kSmallBlocks));
    }
}
} // namespace
