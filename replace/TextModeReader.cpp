#include "replace/TextModeReader.h"

#include "replace/ByteSearch.h"

#include <cstring>

inline namespace TARVELO_LANES_FORM
{

namespace
{
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kNul = '\0';
constexpr char kCtrlZ = '\x1a';
} // namespace

bool CTextModeReader::Read(char* pBuffer, size_t nCapacity, size_t& nGot)
{
    // Reads again when all that came was one CR, held back for the next read: an empty
    // result would mean the end of the file.
    do
    {
        const size_t nHeld = m_bHeldCR ? 1 : 0;
        if (m_bHeldCR)
            pBuffer[0] = kCR;
        size_t nRaw = 0;
        if (!m_raw.Read(pBuffer + nHeld, nCapacity - nHeld, nRaw))
            return false;
        m_bHeldCR = false;
        if (nRaw == 0)
        {
            nGot = nHeld;
            return true;
        }
        if (!m_bCollapseLineEnds)
        {
            nGot = nRaw;
            m_bMetNonTextByte = FindEitherByte(pBuffer, 0, nRaw, kNul, kCtrlZ) != nRaw;
            return !m_bMetNonTextByte;
        }
        if (!CollapseLineEnds(pBuffer, nHeld + nRaw, nGot))
            return false;
    } while (nGot == 0);
    return true;
}

// Translates in place, which works because the text only ever shrinks.
bool CTextModeReader::CollapseLineEnds(char* pBuffer, size_t nLength, size_t& nKept)
{
    nKept = 0;
    size_t i = 0;
    for (;;)
    {
        const size_t nSpecial = FindAnyOf(pBuffer, i, nLength, kCR, kNul, kCtrlZ);
        if (nKept != i)
            std::memmove(pBuffer + nKept, pBuffer + i, nSpecial - i);
        nKept += nSpecial - i;
        i = nSpecial;
        if (i == nLength)
            return true;
        if (pBuffer[i] != kCR)
        {
            m_bMetNonTextByte = true;
            return false;
        }
        if (i + 1 == nLength)
        {
            m_bHeldCR = true;
            return true;
        }
        const bool bPair = pBuffer[i + 1] == kLF;
        pBuffer[nKept++] = bPair ? kLF : kCR;
        i += bPair ? 2 : 1;
    }
}
} // namespace TARVELO_LANES_FORM
