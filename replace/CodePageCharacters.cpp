#include "replace/CodePageCharacters.h"

inline namespace TARVELO_LANES_FORM
{

namespace
{
// The lowest byte that may be the second of a character in a double-byte code page.
constexpr unsigned char kLowestSecondByte = 0x40;
} // namespace

bool CCodePageCharacters::MakePair(unsigned char chFirst, unsigned char chNext) const
{
    return m_pLeadBytes->Contains(chFirst) && chNext >= kLowestSecondByte;
}

bool CCodePageCharacters::BeginsCharacter(const char* pBlock, size_t nAt)
{
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pBlock);
    if (m_bLeadBeforeFront)
    {
        m_nKnownStart = pBytes[0] >= kLowestSecondByte ? 1 : 0;
        m_bLeadBeforeFront = false;
    }
    for (size_t i = nAt; i > m_nKnownStart; --i)
    {
        if (pBytes[i - 1] < kLowestSecondByte)
        {
            m_nKnownStart = i;
            break;
        }
    }
    while (m_nKnownStart < nAt)
    {
        m_nKnownStart += MakePair(pBytes[m_nKnownStart], pBytes[m_nKnownStart + 1]) ? 2 : 1;
    }
    return m_nKnownStart == nAt;
}

void CCodePageCharacters::DropFront(const char* pBlock, size_t nDropped)
{
    if (nDropped == 0)
        return;
    // The last dropped byte is the furthest one can read: the byte after it may still be due.
    const size_t nLast = nDropped - 1;
    if (BeginsCharacter(pBlock, nLast))
    {
        m_bLeadBeforeFront = m_pLeadBytes->Contains(static_cast<unsigned char>(pBlock[nLast]));
        m_nKnownStart = nDropped;
    }
    m_nKnownStart -= nDropped;
}
} // namespace TARVELO_LANES_FORM
