#include "replace/Utf8Validator.h"

#include <cstring>

inline namespace TARVELO_LANES_FORM
{
TARVELO_LANE_CODE_BEGIN

using namespace ByteLanes;

namespace
{
// The marks of one group's bytes by the kind of byte.
struct ByteKinds
{
    uint64_t nHigh = 0;
    // A first byte of two or more bytes (C0 and above), of three or more (E0), of four (F0).
    uint64_t nLead = 0;
    uint64_t nLead3 = 0;
    uint64_t nLead4 = 0;
    // C0, C1, E0, ED and F0 to FF: lead bytes that the shifted marks alone do not settle.
    uint64_t nSpecial = 0;
};

ByteKinds KindsOf(const unsigned char* pGroup)
{
    // A lead byte's high bits are ones up to a zero: 110 for two bytes, 1110, 11110.
    uint64_t nBit6 = 0;
    uint64_t nBit5 = 0;
    uint64_t nBit4 = 0;
    ByteKinds kinds;
    for (size_t k = 0; k < kGroupCount; k += kCount)
    {
        const Lanes lanes = Load(pGroup + k);
        const unsigned nShift = static_cast<unsigned>(k * kBitsPerLane);
        const auto Put = [nShift](uint64_t& nMarks, Mask nLanes) {
            nMarks |= static_cast<uint64_t>(nLanes) << nShift;
        };
        Put(kinds.nHigh, HighLanes(lanes));
        Put(nBit6, LanesWithBit(lanes, 6));
        Put(nBit5, LanesWithBit(lanes, 5));
        Put(nBit4, LanesWithBit(lanes, 4));
        const Lanes special =
            Or(Or(SameBytes(Or(lanes, Spread(0x01)), Spread(0xC1)), SameBytes(lanes, Spread(0xE0))),
               SameBytes(lanes, Spread(0xED)));
        Put(kinds.nSpecial, HighLanes(special));
    }
    kinds.nLead = kinds.nHigh & nBit6;
    kinds.nLead3 = kinds.nLead & nBit5;
    kinds.nLead4 = kinds.nLead3 & nBit4;
    kinds.nSpecial |= kinds.nLead4;
    return kinds;
}

bool AllAscii(const unsigned char* pGroup)
{
    Lanes any = Load(pGroup);
    for (size_t k = kCount; k < kGroupCount; k += kCount)
        any = Or(any, Load(pGroup + k));
    return HighLanes(any) == 0;
}

// The range of the byte after a lead byte; empty (low above high) after a byte that begins
// no character.
struct ByteRange
{
    unsigned char chLow;
    unsigned char chHigh;

    bool Holds(unsigned char ch) const { return ch >= chLow && ch <= chHigh; }
};

ByteRange SecondByteRange(unsigned char chLead)
{
    if (chLead < 0xC2 || chLead > 0xF4)
        return {0xFF, 0x00};
    if (chLead == 0xE0)
        return {0xA0, 0xBF}; // overlong
    if (chLead == 0xED)
        return {0x80, 0x9F}; // surrogates
    if (chLead == 0xF0)
        return {0x90, 0xBF}; // overlong
    if (chLead == 0xF4)
        return {0x80, 0x8F}; // beyond U+10FFFF
    return {0x80, 0xBF};
}
} // namespace

void CUtf8Validator::Feed(const char* pData, size_t nLength)
{
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pData);
    size_t i = 0;
    for (; i + kGroupCount <= nLength && m_bValid; i += kGroupCount)
    {
        if (m_nDue == 0 && AllAscii(pBytes + i))
            continue;
        m_bValid = GroupValid(pBytes + i, 0);
    }
    // The rest goes last in a group of its own, behind ASCII that asks nothing of it.
    if (i < nLength && m_bValid)
    {
        unsigned char arrGroup[kGroupCount] = {};
        const size_t nFirst = kGroupCount - (nLength - i);
        std::memcpy(arrGroup + nFirst, pBytes + i, nLength - i);
        m_bValid = GroupValid(arrGroup, nFirst);
    }
}

// Checks the group's bytes from nFirst on, those before it being ASCII, and notes what they
// leave due for the next group.
bool CUtf8Validator::GroupValid(const unsigned char* pGroup, size_t nFirst)
{
    const ByteKinds kinds = KindsOf(pGroup);
    m_bSawNonAscii |= kinds.nHigh != 0;
    const unsigned nFirstShift = static_cast<unsigned>(nFirst * kBitsPerLane);
    const uint64_t nContinuations = kinds.nHigh & ~kinds.nLead;
    const uint64_t nDue = m_nDue << nFirstShift | kinds.nLead << kBitsPerLane |
                          kinds.nLead3 << 2 * kBitsPerLane | kinds.nLead4 << 3 * kBitsPerLane;
    // A group that is only the few bytes of a short piece may not take all that was due.
    const uint64_t nDueBeyond = nFirst == 0 ? 0 : m_nDue >> (64 - nFirstShift);
    m_nDue = nDueBeyond | kinds.nLead >> (64 - kBitsPerLane) |
             kinds.nLead3 >> (64 - 2 * kBitsPerLane) | kinds.nLead4 >> (64 - 3 * kBitsPerLane);
    if (nDue != nContinuations || !ByteRange{m_chNextLow, m_chNextHigh}.Holds(pGroup[nFirst]))
        return false;
    m_chNextLow = 0x00;
    m_chNextHigh = 0xFF;
    return kinds.nSpecial == 0 || LeadsValid(pGroup, kinds.nSpecial);
}

// Checks the byte after each marked lead byte, or keeps its range for the next group.
bool CUtf8Validator::LeadsValid(const unsigned char* pGroup, uint64_t nLeads)
{
    for (; nLeads != 0; nLeads &= nLeads - 1)
    {
        const size_t nLane = FirstMarkedLane(nLeads);
        const ByteRange range = SecondByteRange(pGroup[nLane]);
        if (range.chLow > range.chHigh)
            return false;
        if (nLane + 1 == kGroupCount)
        {
            m_chNextLow = range.chLow;
            m_chNextHigh = range.chHigh;
        }
        else if (!range.Holds(pGroup[nLane + 1]))
            return false;
    }
    return true;
}
TARVELO_LANE_CODE_END
} // namespace TARVELO_LANES_FORM
