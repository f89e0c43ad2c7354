#pragma once

#include "replace/ByteLanes.h"

#include <cstddef>
#include <cstdint>

inline namespace TARVELO_LANES_FORM
{

// Follows whether a stream of bytes, fed in pieces of any size, is well-formed UTF-8 (no
// overlong forms, no surrogates, nothing beyond U+10FFFF), and whether it has any byte above
// 0x7F at all.
//
// It takes a group of 64 bytes at a time (eight with word lanes, see ByteLanes.h) as marks,
// one bit per byte: which bytes are above 0x7F, which begin a character of two, three or four
// bytes. The bytes that must continue a character are then the leads' marks shifted by one,
// two and three places, and they must be exactly the continuation bytes: no branch per
// character, however densely the text mixes ASCII with other characters. Only the rare lead
// bytes of four bytes (F0 to F4: two of them narrow the range of the next byte), E0 and ED
// (which narrow it too) and the bytes that begin no character (C0, C1, F5 to FF) are looked
// at one by one. A group of ASCII with nothing due is crossed at once.
class CUtf8Validator
{
public:
    void Reset() { *this = CUtf8Validator(); }

    void Feed(const char* pData, size_t nLength);

    // Valid as far as fed, a character cut short at the end allowed.
    bool ValidSoFar() const { return m_bValid; }
    // Valid, and no character cut short.
    bool ValidWhole() const { return m_bValid && m_nDue == 0; }
    bool SawNonAscii() const { return m_bSawNonAscii; }

private:
    bool GroupValid(const unsigned char* pGroup, size_t nFirst);
    bool LeadsValid(const unsigned char* pGroup, uint64_t nLeads);

    bool m_bValid = true;
    bool m_bSawNonAscii = false;
    // The marks of the next bytes that must continue a character begun before them (at most
    // the next three), and the range that the first of them must lie in.
    uint64_t m_nDue = 0;
    unsigned char m_chNextLow = 0x00;
    unsigned char m_chNextHigh = 0xFF;
};
} // namespace TARVELO_LANES_FORM
