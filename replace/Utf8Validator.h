#pragma once

#include "replace/ByteLanes.h"
#include <cstddef>

inline namespace TARVELO_LANES_FORM
{

// Follows whether a stream of bytes, fed in pieces of any size, is well-formed UTF-8 (no
// overlong forms, no surrogates, nothing beyond U+10FFFF), and whether it has any byte above
// 0x7F at all. Runs of ASCII are crossed a register at a time (see ByteLanes.h).
class CUtf8Validator
{
public:
    void Reset() { *this = CUtf8Validator(); }

    void Feed(const char* pData, size_t nLength);

    // Valid as far as fed, a character cut short at the end allowed.
    bool ValidSoFar() const { return m_bValid; }
    // Valid, and no character cut short.
    bool ValidWhole() const { return m_bValid && m_nPending == 0; }
    bool SawNonAscii() const { return m_bSawNonAscii; }

private:
    size_t SkipAscii(const unsigned char* pBytes, size_t nFrom, size_t nEnd) const;
    bool TakeByte(unsigned char ch);

    bool m_bValid = true;
    bool m_bSawNonAscii = false;
    // Continuation bytes still due for the current character, and the range of the next one.
    unsigned m_nPending = 0;
    unsigned char m_chNextLow = 0x80;
    unsigned char m_chNextHigh = 0xBF;
};
} // namespace TARVELO_LANES_FORM
