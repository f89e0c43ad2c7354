/*
 * Builds the benchmark inputs in memory as byte strings. Sparse text is put together word by word
 * from a generator that restarts from one fixed seed in every call, while UTF-16 text is made by
 * widening an ASCII string the caller already has. Nothing is kept between calls, so equal
 * arguments give equal bytes.
 */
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

// café, naïve, Größe, 日本語
const char* const kUtf8Words[4] = {"caf\xC3\xA9", "na\xC3\xAFve",
                                   ("Gr\xC3\xB6\xC3\x9F"
                                    "e"),
                                   "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"};
// 日本語, 表, アイ, ソ: second bytes that are letters and a backslash.
const char* const kShiftJisWords[4] = {"\x93\xFA\x96\x7B\x8C\xEA", "\x95\x5C", "\x83\x41\x83\x43",
                                       "\x83\x5C"};

std::string SparseText(size_t nSize)
{
    return SparseTextWith(nSize, nullptr, 0);
}

std::string SparseTextWith(size_t nSize, const char* const* ppszWords, size_t nWords)
{
    std::string strText;
    strText.reserve(nSize + 64);
    // The seed must not be zero, because shifts and exclusive-ors never leave zero.
    uint32_t nState = 2463534242u;
    for (unsigned nWord = 1; strText.size() < nSize; ++nWord)
    {
        // One number makes both choices: the low 12 bits decide the kind of word, the bits above
        // them which word. 4096 gives a needle; 4097 gives a word of the list, or an ordinary one
        // when the list is empty.
        const uint32_t nPick = Next(nState);
        if (nPick % 4096 == 0)
            strText += kNeedles[(nPick >> 12) % 4];
        else if (nWords != 0 && nPick % 8 == 1)
            strText += ppszWords[(nPick >> 12) % nWords];
        else
            strText += kWords[(nPick >> 12) % (sizeof kWords / sizeof kWords[0])];
        strText += nWord % 11 == 0 ? "\r\n" : " ";
    }
    // The last word may run past nSize and is cut here; with a word list the result can then end a
    // few bytes short.
    strText.resize(nSize);
    // No character cut in two at the end.
    while (nWords != 0 && static_cast<unsigned char>(strText.back()) > 0x7F)
        strText.pop_back();
    return strText;
}

std::string Utf16FromAscii(const std::string& strAscii)
{
    // "ab" becomes FF FE 61 00 62 00.
    std::string strUnits = "\xFF\xFE";
    strUnits.reserve(2 + 2 * strAscii.size());
    for (char ch : strAscii)
    {
        strUnits += ch;
        strUnits += '\0';
    }
    return strUnits;
}

std::string RunOfA(size_t nSize)
{
    return std::string(nSize, 'a');
}
} // namespace BenchCorpus
