#include "replace/CaselessSearcher.h"

#include <cstring>

inline namespace TARVELO_LANES_FORM
{
TARVELO_LANE_CODE_BEGIN

using namespace ByteLanes;

namespace
{
// How often a byte shows in ordinary text, higher for more often; only the order matters.
int Commonness(unsigned char ch)
{
    static const char kLettersByFrequency[] = "etaoinshrdlcumwfgypbvkjxqz";
    // NUL fills every other byte of UTF-16 text.
    if (ch == ' ' || ch == '\0')
        return 255;
    if (ch >= 'a' && ch <= 'z')
        return 200 -
               4 * static_cast<int>(std::strchr(kLettersByFrequency, ch) - kLettersByFrequency);
    if (ch == '\n' || ch == '\r' || (ch >= '0' && ch <= '9'))
        return 120;
    if (ch > ' ' && ch < 0x7F)
        return 90;
    return 10;
}
} // namespace

void CCaselessSearcher::Prepare(std::string_view find)
{
    m_strFolded.assign(find);
    for (char& ch : m_strFolded)
        ch = static_cast<char>(Fold(static_cast<unsigned char>(ch)));
    const auto FoldedAt = [this](size_t i) { return static_cast<unsigned char>(m_strFolded[i]); };
    size_t nRare = 0;
    for (size_t i = 1; i < m_strFolded.size(); ++i)
    {
        if (Commonness(FoldedAt(i)) < Commonness(FoldedAt(nRare)))
            nRare = i;
    }
    size_t nSecond = nRare == 0 && m_strFolded.size() > 1 ? 1 : 0;
    for (size_t i = 0; i < m_strFolded.size(); ++i)
    {
        if (i != nRare && Commonness(FoldedAt(i)) < Commonness(FoldedAt(nSecond)))
            nSecond = i;
    }
    m_rare = MakeProbe(m_strFolded, nRare);
    m_second = MakeProbe(m_strFolded, nSecond);
}

CCaselessSearcher::Probe CCaselessSearcher::MakeProbe(std::string_view folded, size_t nOffset)
{
    Probe probe;
    probe.nOffset = nOffset;
    const unsigned char ch = static_cast<unsigned char>(folded[nOffset]);
    probe.caseBits = Spread(ch >= 'a' && ch <= 'z' ? 0x20 : 0);
    probe.spread = Spread(ch);
    return probe;
}

size_t CCaselessSearcher::Find(const char* pText, size_t nFrom, size_t nEnd) const
{
    const size_t nLength = m_strFolded.size();
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pText);
    size_t nStart = nFrom;
    // A register of starts at a time, as long as the bytes loaded for them lie inside the block.
    if (nEnd >= nLength)
    {
        const auto CandidatesFrom = [&](size_t i) { return CandidatesAt(pBytes + i); };
        for (;;)
        {
            bool bHit = false;
            nStart = FirstHit(nStart, nEnd - nLength + 1, CandidatesFrom, bHit);
            if (!bHit)
                break;
            if (MatchesAt(pBytes + nStart))
                return nStart;
            ++nStart;
        }
    }
    for (; nStart + nLength <= nEnd; ++nStart)
    {
        if (MatchesAt(pBytes + nStart))
            return nStart;
    }
    return npos;
}

// A mark for each of the starts from pStart on where both probes find their byte.
Mask CCaselessSearcher::CandidatesAt(const unsigned char* pStart) const
{
    const auto Finds = [pStart](const Probe& probe) {
        return EqualLanes(Or(Load(pStart + probe.nOffset), probe.caseBits), probe.spread);
    };
    return Finds(m_rare) & Finds(m_second);
}

bool CCaselessSearcher::MatchesAt(const unsigned char* pStart) const
{
    for (size_t i = 0; i < m_strFolded.size(); ++i)
    {
        if (Fold(pStart[i]) != static_cast<unsigned char>(m_strFolded[i]))
            return false;
    }
    return true;
}
TARVELO_LANE_CODE_END
} // namespace TARVELO_LANES_FORM
