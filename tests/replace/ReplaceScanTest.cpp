/*
 * Runs the block scan over memory and compares its output with expected bytes. The tables of cases
 * go through the harness under every block shape, and most are first checked against the slow
 * reference scan. The tests of early ends, reuse and alignment drive a CReplaceScanner directly
 * through ScanCodePageText, with sources and sinks that can fail or raise the cancel flag at a
 * chosen call.
 */
#include "replace/ReplaceScanner.h"
#include "tests/replace/MemoryStreams.h"
#include "tests/replace/ReferenceScan.h"
#include "tests/replace/ScanHarness.h"
#include "tests/replace/TestCodePages.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace
{
// Tiny blocks and short reads put every occurrence and every candidate across a block edge.
const std::vector<ScanShape> kShapes = {
    {1, 1},  {2, 1}, {3, 2},   {4, 4},
    {5, 64}, {7, 3}, {16, 16}, {CReplaceScanner::kDefaultBlockSize, 1 << 20}};

struct ReplaceCase
{
    // Also becomes the name of the test, so two cases must still differ once their spaces and
    // punctuation have turned into '_'.
    const char* pszName;
    std::string strInput;
    std::string strFind;
    std::string strReplace;
    std::string strExpected;
};

// In "aaab" the candidate at 0 matches "aa" and fails on the third 'a'; the scan must resume at 1,
// where "aab" fits, and give "aX". In "`@[{" the characters lie 0x20 apart like a capital and its
// small letter, so a fold that set that bit in every byte would wrongly find "@{" at "@[".
const std::vector<ReplaceCase> kReplaceCases = {
    {"letters fold both ways", "xxABCxxabc", "abc", "X", "xxXxxX"},
    {"scan goes on behind an occurrence", "aaa", "aa", "b", "ba"},
    {"failed candidate gives back all but its first", "aaab", "aab", "X", "aX"},
    {"candidate cut short by the end", "xyzab", "abc", "X", "xyzab"},
    {"last character replaced once", "abc", "c", "X", "abX"},
    {"empty input", "", "abc", "X", ""},
    {"one-character find, longer replacement", "a-a-A", "a", "XYZ", "XYZ-XYZ-XYZ"},
    {"shorter replacement", "abcdef-ABCDEF", "abcdef", "z", "z-z"},
    {"replacement keeps its case", "abc", "ABC", "aBc", "aBc"},
    {"replacement never rescanned", "aa", "a", "aa", "aaaa"},
    {"0xE9 does not match 0xC9", "\xC9t\xE9", "\xE9", "e", "\xC9te"},
    {"0xC9 does not match 0xE9", "\xE9", "\xC9", "x", "\xE9"},
    {"only A to Z fold", "`@[{", "@{", "x", "`@[{"},
    {"find longer than the input", "ab", "abcdefgh", "x", "ab"},
    {"find longer than tiny blocks", "..abcdefghij..ABCDEFGHIJ", "abcdefghij", "-", "..-..-"},
    {"no occurrence", "hello, world", "xyz", "Q", "hello, world"},
};

class ReplaceCases : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceCases, ByteForByteGivesTheExpectedOutputUnderEveryBlockShape)
{
    const ReplaceCase& c = GetParam();
    // The table is checked against the reference first, so that a wrong expectation stops the test
    // here and is not blamed on the block scan.
    ASSERT_EQ(ReferenceReplace(c.strInput, c.strFind, c.strReplace), c.strExpected);
    for (const ScanShape& shape : kShapes)
    {
        const ScanOutcome outcome = FastReplace(c.strInput, c.strFind, c.strReplace, shape, false);
        EXPECT_EQ(outcome.result, ScanResult::Done) << "block " << shape.nBlockSize;
        EXPECT_EQ(outcome.strOutput, c.strExpected) << "block " << shape.nBlockSize;
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, ReplaceCases, testing::ValuesIn(kReplaceCases),
                         [](const testing::TestParamInfo<ReplaceCase>& info) {
                             std::string strName;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name. The cast is needed because isalnum is undefined
                             // for a negative char.
                             for (const char* p = info.param.pszName; *p; ++p)
                                 strName += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return strName;
                         });

struct TextModeCase
{
    std::string strRaw;
    std::string strFind;
    std::string strReplace;
    std::string strExpected;
};

TEST(TextMode, LineEndsComeBackAsTextModeWritesThem)
{
    // Only a CR directly before an LF is dropped in reading. "\rab\n" without its "ab" is CR LF in
    // memory, and writing the LF as CR LF gives "\r\r\n". A find of "\r" has nothing to match in
    // "a\r\nb", whose CR is gone by then.
    const std::vector<TextModeCase> cases = {
        {"a\nb\n", "b", "X", "a\r\nX\r\n"},   {"a\r\nb\r\n", "b", "X", "a\r\nX\r\n"},
        {"ab\r", "b", "X", "aX\r"},           {"\r", "b", "X", "\r"},
        {"\r\r\nb", "b", "X", "\r\r\nX"},     {"b\rb", "b", "X", "X\rX"},
        {"b\r\n", "b", "1\n2", "1\r\n2\r\n"}, {"a\r\nb\nc", "\n", ";", "a;b;c"},
        {"a\r\nb", "a\nb", "X", "X"},         {"a\r\nb", "\r", "X", "a\r\nb"},
        {"\rab\n", "ab", "", "\r\r\n"},       {"\nab\r\nab\nab", "ab", "c", "\r\nc\r\nc\r\nc"},
    };
    for (const TextModeCase& c : cases)
    {
        ASSERT_EQ(ReferenceRewrite(c.strRaw, c.strFind, c.strReplace), c.strExpected);
        for (const ScanShape& shape : kShapes)
        {
            const ScanOutcome outcome = FastReplace(c.strRaw, c.strFind, c.strReplace, shape, true);
            EXPECT_EQ(outcome.result, ScanResult::Done);
            EXPECT_EQ(outcome.strOutput, c.strExpected)
                << "input " << testing::PrintToString(c.strRaw) << ", block " << shape.nBlockSize;
        }
    }
}

TEST(TextMode, NulOrCtrlZAnywhereStopsTheTextReadAndTheFileGoesByteForByte)
{
    // Strings that hold a NUL are built with their length, since a plain literal would end at it.
    // The 300 letters put the Ctrl-Z many small blocks behind the start, so the scan has long been
    // at work when it meets the byte.
    const std::vector<TextModeCase> cases = {
        {std::string("ab\0b\n", 5), "b", "X", std::string("aX\0X\n", 5)},
        {"b\r\n\x1a tail b\n", "b", "X", "X\r\n\x1a tail X\n"},
        {std::string("\r\0", 2), "\r", "X", std::string("X\0", 2)},
        {std::string(300, 'b') + "\x1a", "b", "", "\x1a"},
    };
    for (const TextModeCase& c : cases)
    {
        for (const ScanShape& shape : kShapes)
        {
            const ScanOutcome text = FastReplace(c.strRaw, c.strFind, c.strReplace, shape, true);
            // The output of this pass is not looked at, as it is incomplete; only the rewrite
            // below, which goes on to another pass, must give the expected bytes.
            EXPECT_EQ(text.result, ScanResult::ReadAgain);
            EXPECT_EQ(FastRewrite(c.strRaw, c.strFind, c.strReplace, shape), c.strExpected);
        }
    }
}

TEST(TextMode, PlainTextNeverReportsANonTextByte)
{
    // Tab and 0x1B lie on either side of Ctrl-Z (0x1A), and 0xFF is negative as a signed char. The
    // "\n" replacement covers line ends that the scan itself puts in.
    for (const char* pszReplace : {"c", "\n"})
        EXPECT_EQ(FastReplace("a\r\rb\n\t\x1b\x7f\xff", "b", pszReplace, {3, 3}, true).result,
                  ScanResult::Done);
}

// The scanner alone over code page text.
ScanResult ScanCodePageText(CReplaceScanner& scanner, CByteSource& source, CByteSink& sink,
                            const char* pszFind, const char* pszReplace,
                            const std::atomic<bool>& bCancel)
{
    // The decision is made anew for each run and stays in text mode. The inputs given here hold no
    // line end, NUL or Ctrl-Z, so their bytes come out as in a byte for byte pass.
    const TextForms forms = CodePageOnlyForms(pszFind, pszReplace);
    CEncodingDecision decision(forms);
    return scanner.Run(source, sink, decision, bCancel);
}

// A scan that ends early must say so: the caller then keeps the target as it was.
class ScanEndsEarly : public testing::Test
{
protected:
    ScanResult Run()
    {
        CReplaceScanner scanner(4);
        return ScanCodePageText(scanner, m_source, m_sink, "ab", "X", m_bCancel);
    }

    // Must be declared before m_source, which keeps only a view of it.
    const std::string m_strInput = "xxab yy ab zz ab";
    CMemorySource m_source{m_strInput, 4};
    CMemorySink m_sink;
    std::atomic<bool> m_bCancel{false};
};

TEST_F(ScanEndsEarly, AFailedReadAtAnyPointEndsTheScan)
{
    // The 16 characters take at least four reads of 4, and one more to find the end, so the fifth
    // read must be able to fail too.
    for (int nRead = 1; nRead <= 5; ++nRead)
    {
        CMemorySource source(m_strInput, 4);
        source.FailRead(nRead);
        CReplaceScanner scanner(4);
        EXPECT_EQ(ScanCodePageText(scanner, source, m_sink, "ab", "X", m_bCancel),
                  ScanResult::ReadFailed)
            << nRead;
        // The count shows that no read follows the failed one.
        EXPECT_EQ(source.Reads(), nRead);
    }
}

TEST_F(ScanEndsEarly, AFailedWriteAtAnyPointEndsTheScan)
{
    // Shorter replacements are made inside the block, longer ones are written piece by piece.
    for (const char* pszReplace : {"X", "XYZ"})
    {
        // An undisturbed run counts the writes, so that the loop below can fail each of them in
        // turn, the last one included.
        CMemorySource wholeSource(m_strInput, 4);
        CMemorySink wholeSink;
        CReplaceScanner wholeScanner(4);
        ScanCodePageText(wholeScanner, wholeSource, wholeSink, "ab", pszReplace, m_bCancel);
        ASSERT_GT(wholeSink.Writes(), 3);
        for (int nWrite = 1; nWrite <= wholeSink.Writes(); ++nWrite)
        {
            CMemorySource source(m_strInput, 4);
            CMemorySink sink;
            sink.FailWrite(nWrite);
            CReplaceScanner scanner(4);
            EXPECT_EQ(ScanCodePageText(scanner, source, sink, "ab", pszReplace, m_bCancel),
                      ScanResult::WriteFailed)
                << pszReplace << ", write " << nWrite;
        }
    }
}

TEST_F(ScanEndsEarly, ACancelBeforeTheStartReadsNothing)
{
    m_bCancel = true;
    EXPECT_EQ(Run(), ScanResult::Cancelled);
    EXPECT_EQ(m_source.Reads(), 0);
}

TEST_F(ScanEndsEarly, ACancelInTheMiddleStopsBeforeTheNextBlock)
{
    // The second read still delivers its bytes; the flag must be seen before a third one is made.
    m_source.CancelDuringRead(2, m_bCancel);
    EXPECT_EQ(Run(), ScanResult::Cancelled);
    EXPECT_EQ(m_source.Reads(), 2);
}

TEST_F(ScanEndsEarly, AWholeScanReadsUpToTheEnd)
{
    // The same input without a failure or a cancel runs to its end, which shows that the input is
    // not what stops the tests above.
    EXPECT_EQ(Run(), ScanResult::Done);
    EXPECT_EQ(m_sink.Data(), "xxX yy X zz X");
}

TEST(ReplaceScanner, KeepsWorkingWhenReusedForAnotherFindAndFile)
{
    // The first find has 13 characters and outgrows the block of 3, the second has one. Anything
    // kept from the first run, such as a length or leftover bytes, would show in "xbbbby".
    CReplaceScanner scanner(3);
    const std::atomic<bool> bCancel{false};
    CMemorySource first("0123456789abcdefghij", 5);
    CMemorySink firstOut;
    ASSERT_EQ(ScanCodePageText(scanner, first, firstOut, "3456789abcdef", "-", bCancel),
              ScanResult::Done);
    CMemorySource second("xaay", 1);
    CMemorySink secondOut;
    ASSERT_EQ(ScanCodePageText(scanner, second, secondOut, "a", "bb", bCancel), ScanResult::Done);
    EXPECT_EQ(firstOut.Data(), "012-ghij");
    EXPECT_EQ(secondOut.Data(), "xbbbby");
}

// The heap of a 32-bit program aligns to 8 bytes: a scanner there holds no value that SSE2
// wants aligned to 16, which would fault in the i686 suite.
TEST(ReplaceScanner, ScansFromAnAddressAlignedToEightBytesOnly)
{
    static_assert(alignof(CReplaceScanner) <= 8, "the heap aligns to 8 bytes");
    // The array starts on a multiple of 16, so 8 bytes further on is a multiple of 8 but never of
    // 16. The 8 extra bytes keep the scanner inside the array.
    alignas(16) unsigned char arrStorage[sizeof(CReplaceScanner) + 8];
    CReplaceScanner* pScanner = new (arrStorage + 8) CReplaceScanner(64);
    // The first occurrence begins at 40, inside the first 64 bytes, and the second at 114, behind
    // them.
    const std::string strInput = std::string(40, 'x') + "ABCx" + std::string(70, 'y') + "abc";
    const std::atomic<bool> bCancel{false};
    CMemorySource source(strInput, 64);
    CMemorySink sink;
    EXPECT_EQ(ScanCodePageText(*pScanner, source, sink, "abc", "-", bCancel), ScanResult::Done);
    // An object placed in a local array needs its destructor called by hand; delete would try to
    // free the array.
    pScanner->~CReplaceScanner();
    EXPECT_EQ(sink.Data(), ReferenceReplace(strInput, "abc", "-"));
}
} // namespace
