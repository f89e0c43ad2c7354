#pragma once

#include "replace/ByteLanes.h"

#include <cstddef>
#include <string>
#include <string_view>

inline namespace TARVELO_LANES_FORM
{

// Finds a string in a block of bytes, letters A to Z compared without case and every other
// byte exactly (the lower-casing of the "C" locale, which never touches bytes 0x80 to 0xFF).
//
// Two bytes of the string that are rare in ordinary text are looked for first, a register of
// positions at a time (see ByteLanes.h), each at its own distance from the start; only where
// both are present is the whole string compared. Sparse text is thus crossed a register at a
// time, and a file of near misses, such as a^9b in a file of a's, costs no more than any other.
class CCaselessSearcher
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    static unsigned char Fold(unsigned char ch)
    {
        return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
    }

    // The string to find is never empty.
    void Prepare(std::string_view find);

    size_t Length() const { return m_strFolded.size(); }

    // The start of the first occurrence lying wholly inside [nFrom, nEnd), or npos.
    size_t Find(const char* pText, size_t nFrom, size_t nEnd) const;

private:
    // One byte of the string to find, at its distance from the start. The lanes made of it
    // are made for each search, on the stack: an object on the heap of a 32-bit program is
    // aligned to 8 bytes only, too little for SSE2 values.
    struct Probe
    {
        size_t nOffset = 0;
        unsigned char chFolded = 0;
        // Set in the text before comparing, for a letter: of all bytes, only the letter's two
        // cases then equal its small letter.
        unsigned char chCaseBit = 0;
    };

    class ProbeLanes;

    static Probe MakeProbe(std::string_view folded, size_t nOffset);
    bool MatchesAt(const unsigned char* pStart) const;

    std::string m_strFolded;
    Probe m_rare;
    Probe m_second;
};
} // namespace TARVELO_LANES_FORM
