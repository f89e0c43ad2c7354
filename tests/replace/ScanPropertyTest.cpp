/*
 * Checks the block scan and the UTF-8 validator by comparing them with a second implementation on
 * many inputs. The randomized tests build each input from a small alphabet or a list of pieces,
 * draw tiny block and read sizes or cuts, and assert that both sides give the same answer. One
 * more test walks a fixed table of byte sequences through a range of offsets and cuts. Each
 * randomized test has its own generator with a fixed seed, and each round draws from where the
 * last one stopped, so adding, removing or reordering a draw changes the data of all later rounds.
 */
#include "replace/Utf8Validator.h"
#include "tests/replace/ReferenceScan.h"
#include "tests/replace/ScanHarness.h"
#include "tests/replace/TestCodePages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using namespace std::string_literals;

// Small alphabets make occurrences, overlapping candidates and line ends frequent; each one
// also mixes letter cases and bytes that only look alike.
const std::vector<std::string> kAlphabets = {
    "aA",
    "abAB",
    "aab\n",
    "ab\r\n",
    "Ab\r\r\n",
    "xX\xe9\xc9",
    "@`[{aA",
    "a\x1a\r\n",
    std::string("ab\0", 3),
    "abcdefghAB\r\n",
};

// Both the length and each character are drawn evenly, so the text may be empty. The alphabet must
// not be empty, or size() - 1 would wrap around. A character listed twice comes up twice as often:
// in "aab\n" half of the draws give 'a'.
std::string RandomText(std::mt19937& random, const std::string& strAlphabet, size_t nMaxLength)
{
    std::uniform_int_distribution<size_t> length(0, nMaxLength);
    std::uniform_int_distribution<size_t> pick(0, strAlphabet.size() - 1);
    std::string strText(length(random), ' ');
    for (char& ch : strText)
        ch = strAlphabet[pick(random)];
    return strText;
}

// Declared ahead of its definition because RandomPieces already calls it.
size_t RandomBetween(std::mt19937& random, size_t nLow, size_t nHigh);

// Joins up to nMaxPieces pieces, each drawn independently, so a piece may repeat and the result
// may be empty. Needs at least one piece to choose from.
std::string RandomPieces(std::mt19937& random, const std::vector<std::string>& arrPieces,
                         size_t nMaxPieces)
{
    std::string strText;
    // The count is drawn once, before the loop, and then only counted down.
    for (size_t n = RandomBetween(random, 0, nMaxPieces); n > 0; --n)
        strText += arrPieces[RandomBetween(random, 0, arrPieces.size() - 1)];
    return strText;
}

// Both bounds can be drawn; nLow must not exceed nHigh, as the distribution requires.
size_t RandomBetween(std::mt19937& random, size_t nLow, size_t nHigh)
{
    return std::uniform_int_distribution<size_t>(nLow, nHigh)(random);
}

TEST(ScanProperty, BlockScanEqualsTheCharacterByCharacterScan)
{
    std::mt19937 random(20261215);
    for (int nRound = 0; nRound < 20000; ++nRound)
    {
        // The rounds go through the alphabets in turn: with ten of them, each gets 2000 of the
        // 20000 rounds.
        const std::string& strAlphabet = kAlphabets[nRound % kAlphabets.size()];
        const std::string strInput = RandomText(random, strAlphabet, 120);
        std::string strFind = RandomText(random, strAlphabet, 12);
        // An empty draw becomes the alphabet's first character, so that each round has at least
        // one byte to find.
        if (strFind.empty())
            strFind = strAlphabet.substr(0, 1);
        // From nothing to four bytes against a find of one to twelve, so the output may shrink,
        // keep its length or grow.
        const std::string strReplace = RandomText(random, strAlphabet, 4);
        // Blocks as small as one byte, so that the find is often longer than the block.
        const size_t nBlock = RandomBetween(random, 1, 48);
        // The largest read may be smaller than the block or up to 30 bytes larger: a block of 10
        // goes with reads of 1 to 40.
        const ScanShape shape{nBlock, RandomBetween(random, 1, nBlock + 30)};

        // First a single byte-for-byte pass, then below the whole rewrite of the same strings, so
        // that a failure shows which of the two levels differs.
        const ScanOutcome bytes = FastReplace(strInput, strFind, strReplace, shape, false);
        ASSERT_EQ(bytes.strOutput, ReferenceReplace(strInput, strFind, strReplace))
            << "round " << nRound << " input " << testing::PrintToString(strInput) << " find "
            << testing::PrintToString(strFind) << " block " << nBlock;
        ASSERT_EQ(FastRewrite(strInput, strFind, strReplace, shape),
                  ReferenceRewrite(strInput, strFind, strReplace))
            << "round " << nRound << " input " << testing::PrintToString(strInput) << " find "
            << testing::PrintToString(strFind) << " block " << nBlock;
    }
}

// A kind of text that a file may hold, made of pieces, with the code page in which the find
// and the replacement are typed. The stray byte, put somewhere in every other file, makes the
// file not quite of its kind: invalid UTF-8, a stray byte in UTF-16 or UTF-32, a lone lead
// byte.
struct TextKind
{
    // Serves only to name the kind in a failure message.
    const char* pszName;
    TestCodePage codePage;
    // Stands once at the very start of the file; the stray byte is put behind it, never into it.
    // Empty for kinds that carry no mark.
    std::string strMark;
    // Written in the file's own encoding, while the find pieces below are code page bytes: under
    // code page 1252 an é is C3 A9 in a UTF-8 file but E9 in the find.
    std::vector<std::string> arrPieces;
    std::vector<std::string> arrFindPieces;
    // When empty, the file stays as it is even in the rounds that insert a stray.
    std::string strStray;
};

// The s suffix keeps zero bytes: without it "a\0" would become a string of just "a". "\x01" and
// "A" are separate literals because A would otherwise be read as another hex digit. Some pieces
// hold the bytes of a match at the wrong alignment: in UTF-16 little-endian, two pieces "\0a" in a
// row give 00 61 00 61, where 61 00 appears at offset 1 but is no letter a.
const std::vector<TextKind> kTextKinds = {
    {"code page 1252",
     TestCodePage::Windows1252,
     "",
     {"a", "A", "b", "\xE9", "\xC9", "\r\n", "\n"},
     {"a", "A", "b", "\xE9", "\xC9"},
     "\0"s},
    {"UTF-8 under code page 1252",
     TestCodePage::Windows1252,
     "",
     {"a", "A", "b", "\xC3\xA9", "\xC3\x89", "\r\n", "\xE9\x83\xA8"},
     {"a", "A", "\xE9", "\xC9"},
     "\xE9"},
    {"UTF-8 with a byte order mark",
     TestCodePage::Windows1252,
     "\xEF\xBB\xBF",
     {"a", "A", "\xC3\xA9", "\n"},
     {"a", "\xE9"},
     "\xE9"},
    {"UTF-16 little-endian",
     TestCodePage::Windows1252,
     "\xFF\xFE",
     {"a\0"s, "A\0"s, "A\x01"s, "AA", "\xE9\0"s, "\r\0"s, "\n\0"s, "\0a"s},
     {"a", "A", "\xE9"},
     "a"},
    {"UTF-16 big-endian under code page 932",
     TestCodePage::Japanese932,
     "\xFE\xFF",
     {"\0a"s, "\0A"s,
      "\x01"
      "A",
      "\x30\xA2", "\x88H", "\x88h", "\0\n"s},
     {"a", "\x83\x41", "\x95\x5C"},
     "a"},
    {"UTF-32 little-endian",
     TestCodePage::Windows1252,
     "\xFF\xFE\0\0"s,
     {"a\0\0\0"s, "A\0\0\0"s, "A\x01\0\0"s, "A\0\x01\0"s, "\xE9\0\0\0"s, "\n\0\0\0"s, "\0a\0\0"s},
     {"a", "A", "\xE9"},
     "a"},
    {"UTF-32 big-endian under code page 932",
     TestCodePage::Japanese932,
     "\0\0\xFE\xFF"s,
     {"\0\0\0a"s, "\0\0\0A"s, "\0\x01\0A"s, "\0\0\x30\xA2"s, "\0\x01\xF6\x00"s, "\0\0\0\n"s},
     {"a", "\x83\x41"},
     "a"},
    {"Shift-JIS",
     TestCodePage::Japanese932,
     "",
     {"a", "b", "A", "\x83\x41", "\x95\x5C", "\x83\x5C", "\x83", "\n", "\\", "@", " "},
     {"a", "b", "A", "\x83\x41", "\\", "\x95\x5C"},
     "\x83"},
    {"UTF-8 under code page 932",
     TestCodePage::Japanese932,
     "",
     {"a", "b", "\xE3\x81\x81", "\xE3\x82\xA2", "\n", "\0"s},
     {"a", "b", "\x83\x41"},
     "\x83"},
    {"ASCII under code page 932",
     TestCodePage::Japanese932,
     "",
     {"a", "b", "A", "\r\n"},
     {"a", "b", "\x83\x41"},
     ""},
};

TEST(ScanProperty, EveryKindOfTextComesOutAsItsEncodingsRuleSays)
{
    std::mt19937 random(20261216);
    for (int nRound = 0; nRound < 16000; ++nRound)
    {
        const TextKind& kind = kTextKinds[nRound % kTextKinds.size()];
        std::string strRaw = kind.strMark + RandomPieces(random, kind.arrPieces, 40);
        // Rounds 0 to 9 take each of the ten kinds unspoiled, rounds 10 to 19 take them with the
        // stray, and so on in turn. The stray may land anywhere from right behind the mark to the
        // very end, also inside a character.
        if (nRound / kTextKinds.size() % 2 == 1)
            strRaw.insert(RandomBetween(random, kind.strMark.size(), strRaw.size()), kind.strStray);
        std::string strFind = RandomPieces(random, kind.arrFindPieces, 3);
        if (strFind.empty())
            strFind = kind.arrFindPieces.front();
        // TestTextForms throws on characters its code page lacks, so a new entry in arrFindPieces
        // must be one that CodePoints can map.
        const TextForms forms =
            TestTextForms(strFind, RandomPieces(random, kind.arrFindPieces, 2), kind.codePage);
        const size_t nBlock = RandomBetween(random, 1, 48);
        const ScanShape shape{nBlock, RandomBetween(random, 1, nBlock + 30)};

        ASSERT_EQ(FastRewriteIn(strRaw, forms, shape).strOutput, ReferenceRewriteIn(strRaw, forms))
            << kind.pszName << ", round " << nRound << " input " << testing::PrintToString(strRaw)
            << " find " << testing::PrintToString(strFind) << " replace "
            << testing::PrintToString(forms.strReplace) << " block " << nBlock << " chunk "
            << shape.nMaxChunk;
    }
}
} // namespace

namespace
{
TEST(ScanProperty, TheValidatorAgreesWithDecodingFedInAnyPieces)
{
    // Bytes that open, continue and break sequences, including the narrowed second bytes.
    const std::vector<std::string> arrPieces = {
        "a",
        "\x80",
        "\x9F",
        "\xA0",
        "\xBF",
        "\xC1",
        "\xC2",
        "\xDF",
        "\xE0",
        "\xED",
        "\xEF",
        "\xF0",
        "\xF4",
        "\xF5",
        "\xFA",
        "\x8F",
        "\x90",
        "\xC3\xA9",
        // Long enough to carry the rest across the validator's groups of bytes.
        std::string(29, 'a'),
    };
    std::mt19937 random(20261217);
    for (int nRound = 0; nRound < 20000; ++nRound)
    {
        const std::string strText = RandomPieces(random, arrPieces, 6);
        CUtf8Validator validator;
        // Each turn feeds between one byte and all that is left: five bytes may go in as 2, 1 and
        // 2. That lets a cut fall inside a sequence, whose state the validator must carry over to
        // the next call. An empty text is never fed at all, and the verdict must still agree.
        for (size_t i = 0; i < strText.size();)
        {
            const size_t nPiece = RandomBetween(random, 1, strText.size() - i);
            validator.Feed(strText.data() + i, nPiece);
            i += nPiece;
        }
        ASSERT_EQ(validator.ValidWhole(), IsValidUtf8(strText)) << testing::PrintToString(strText);
        // This works because 'a' is the only ASCII character among the pieces; another one would
        // be taken here for a non-ASCII byte.
        ASSERT_EQ(validator.SawNonAscii(), strText.find_first_not_of('a') != strText.npos);
    }
}
} // namespace

namespace
{
// The validator takes up to 64 bytes at a time: each sequence, well-formed or not, at every
// offset of two such groups, in ASCII, fed whole and cut in two around it.
TEST(ScanProperty, TheValidatorJudgesASequenceAtEveryOffsetOfItsGroups)
{
    // The first seven are well-formed, among them the edges U+0800, U+D7FF, U+FFFF and U+10FFFF.
    // The others are overlong, surrogates, beyond U+10FFFF, cut short or made of stray bytes. Each
    // holds a non-ASCII byte, on which the SawNonAscii check relies. "\xC3" is split from "a"
    // because a is a hex digit too.
    const std::vector<std::string> arrSequences = {
        "\xC3\xA9",
        "\xE6\x97\xA5",
        "\xF0\x9F\x98\x80",
        "\xF4\x8F\xBF\xBF",
        "\xE0\xA0\x80",
        "\xED\x9F\xBF",
        "\xEF\xBF\xBF",
        "\xE0\x9F\xBF",
        "\xED\xA0\x80",
        "\xF0\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xC1\xBF",
        "\xC3",
        "\xE6\x97",
        "\x80",
        "\xF5\x80\x80\x80",
        "\xFA\x83\xA4\xA9",
        "\xFF",
        "\xC3\xA9\xA9",
        "\xC3"
        "a",
        "\xE6\x97\xA5\xC3",
    };
    for (const std::string& strSequence : arrSequences)
    {
        // Offsets 0 to 135 reach past the 128 bytes of two groups, so a sequence also straddles
        // both group ends.
        for (size_t nOffset = 0; nOffset < 136; ++nOffset)
        {
            std::string strText(nOffset, 'a');
            // At least five letters follow the sequence, so a truncated one is broken by an 'a'
            // rather than by the end of the text, and the furthest cut, nOffset + 3, stays inside
            // the text.
            strText += strSequence + std::string(140 - nOffset, 'a');
            const bool bValid = IsValidUtf8(strText);
            // A cut at 0 makes the first feed empty and the second whole. The others fall right
            // before the sequence and after its first, second and third byte, which for short
            // sequences is already in the letters behind.
            for (size_t nCut : {size_t{0}, nOffset, nOffset + 1, nOffset + 2, nOffset + 3})
            {
                CUtf8Validator validator;
                validator.Feed(strText.data(), nCut);
                validator.Feed(strText.data() + nCut, strText.size() - nCut);
                ASSERT_EQ(validator.ValidWhole(), bValid)
                    << testing::PrintToString(strSequence) << " at " << nOffset << " cut at "
                    << nCut;
                ASSERT_TRUE(validator.SawNonAscii());
            }
        }
    }
}
} // namespace
