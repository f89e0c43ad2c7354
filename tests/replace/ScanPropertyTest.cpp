#include "tests/replace/ReferenceScan.h"
#include "tests/replace/ScanHarness.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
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

std::string RandomText(std::mt19937& random, const std::string& strAlphabet, size_t nMaxLength)
{
    std::uniform_int_distribution<size_t> length(0, nMaxLength);
    std::uniform_int_distribution<size_t> pick(0, strAlphabet.size() - 1);
    std::string strText(length(random), ' ');
    for (char& ch : strText)
        ch = strAlphabet[pick(random)];
    return strText;
}

size_t RandomBetween(std::mt19937& random, size_t nLow, size_t nHigh)
{
    return std::uniform_int_distribution<size_t>(nLow, nHigh)(random);
}

TEST(ScanProperty, BlockScanEqualsTheCharacterByCharacterScan)
{
    std::mt19937 random(20261215);
    for (int nRound = 0; nRound < 20000; ++nRound)
    {
        const std::string& strAlphabet = kAlphabets[nRound % kAlphabets.size()];
        const std::string strInput = RandomText(random, strAlphabet, 120);
        std::string strFind = RandomText(random, strAlphabet, 12);
        if (strFind.empty())
            strFind = strAlphabet.substr(0, 1);
        const std::string strReplace = RandomText(random, strAlphabet, 4);
        // Blocks as small as one byte, so that the find is often longer than the block.
        const size_t nBlock = RandomBetween(random, 1, 48);
        const ScanShape shape{nBlock, RandomBetween(random, 1, nBlock + 30)};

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
} // namespace
