#include "BenchCorpus.h"

#include <cstdint>

namespace BenchCorpus
{
namespace
{
const char* const kWords[] = {"the",          "quick",       "Brown", "fox",    "jumps",  "over",
                              "lazy",         "dog",         "Lorem", "ipsum",  "dolor",  "sit",
                              "amet",         "consectetur", "elit",  "sed",    "do",     "eiusmod",
                              "tempor",       "Ut",          "enim",  "minim",  "Veniam", "quis",
                              "exercitation", "ullamco",     "nisi",  "aliquip"};
const char* const kNeedles[] = {"needle", "Needle", "NEEDLE", "nEeDlE"};

// xorshift: the same text on every run and every platform.
uint32_t Next(uint32_t& nState)
{
    nState ^= nState << 13;
    nState ^= nState >> 17;
    nState ^= nState << 5;
    return nState;
}
} // namespace

std::string SparseText(size_t nSize)
{
    std::string strText;
    strText.reserve(nSize + 64);
    uint32_t nState = 2463534242u;
    for (unsigned nWord = 1; strText.size() < nSize; ++nWord)
    {
        const uint32_t nPick = Next(nState);
        if (nPick % 4096 == 0)
            strText += kNeedles[(nPick >> 12) % 4];
        else
            strText += kWords[(nPick >> 12) % (sizeof kWords / sizeof kWords[0])];
        strText += nWord % 11 == 0 ? "\r\n" : " ";
    }
    strText.resize(nSize);
    return strText;
}

std::string RunOfA(size_t nSize)
{
    return std::string(nSize, 'a');
}
} // namespace BenchCorpus
