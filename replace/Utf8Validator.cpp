#include "replace/Utf8Validator.h"

#include "replace/ByteLanes.h"

inline namespace TARVELO_LANES_FORM
{

using namespace ByteLanes;

void CUtf8Validator::Feed(const char* pData, size_t nLength)
{
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pData);
    for (size_t i = 0; i < nLength && m_bValid;)
    {
        if (m_nPending == 0 && pBytes[i] < 0x80)
        {
            i = SkipAscii(pBytes, i, nLength);
            continue;
        }
        m_bSawNonAscii = true;
        m_bValid = TakeByte(pBytes[i++]);
        // The rest of a character that lies wholly in the piece is checked in one go; one cut
        // short by the end of the piece goes on byte by byte.
        if (m_bValid && m_nPending > 0 && i + m_nPending <= nLength)
        {
            m_bValid = pBytes[i] >= m_chNextLow && pBytes[i] <= m_chNextHigh;
            for (size_t k = 1; k < m_nPending && m_bValid; ++k)
                m_bValid = (pBytes[i + k] & 0xC0) == 0x80;
            i += m_nPending;
            m_nPending = 0;
        }
    }
}

// The first byte from nFrom on that is not ASCII, or nEnd.
size_t CUtf8Validator::SkipAscii(const unsigned char* pBytes, size_t nFrom, size_t nEnd) const
{
    // A byte above 0x7F is one whose high bit survives the OR of a register with 0x7F in
    // every lane: the lane then equals 0xFF.
    const Lanes kLowBits = Spread(0x7F);
    const Lanes kAllBits = Spread(0xFF);
    size_t i = nFrom;
    for (; i + kCount <= nEnd; i += kCount)
    {
        if (const Mask nHigh = EqualLanes(Or(Load(pBytes + i), kLowBits), kAllBits); nHigh != 0)
            return i + FirstMarkedLane(nHigh);
    }
    while (i < nEnd && pBytes[i] < 0x80)
        ++i;
    return i;
}

bool CUtf8Validator::TakeByte(unsigned char ch)
{
    if (m_nPending > 0)
    {
        if (ch < m_chNextLow || ch > m_chNextHigh)
            return false;
        --m_nPending;
        m_chNextLow = 0x80;
        m_chNextHigh = 0xBF;
        return true;
    }
    // The first byte tells the length; some also narrow the range of the second byte.
    m_chNextLow = 0x80;
    m_chNextHigh = 0xBF;
    if (ch >= 0xC2 && ch <= 0xDF)
        m_nPending = 1;
    else if (ch >= 0xE0 && ch <= 0xEF)
    {
        m_nPending = 2;
        if (ch == 0xE0)
            m_chNextLow = 0xA0; // overlong
        else if (ch == 0xED)
            m_chNextHigh = 0x9F; // surrogates
    }
    else if (ch >= 0xF0 && ch <= 0xF4)
    {
        m_nPending = 3;
        if (ch == 0xF0)
            m_chNextLow = 0x90; // overlong
        else if (ch == 0xF4)
            m_chNextHigh = 0x8F; // beyond U+10FFFF
    }
    else
        return false;
    return true;
}
} // namespace TARVELO_LANES_FORM
