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
    // NUL fills every other byte of UTF-16 text, and three of four of UTF-32.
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

// A probe's byte and case bit in every lane.
class CCaselessSearcher::ProbeLanes
{
public:
    explicit ProbeLanes(const Probe& probe)
        : m_nOffset(probe.nOffset), m_caseBits(Spread(probe.chCaseBit)),
          m_folded(Spread(probe.chFolded))
    {
    }

    // A mark for each of the starts from pStart on whose byte at the probe's distance is
    // the probe's.
    Mask FindsAt(const unsigned char* pStart) const
    {
        return EqualLanes(Or(Load(pStart + m_nOffset), m_caseBits), m_folded);
    }

private:
    size_t m_nOffset;
    Lanes m_caseBits;
    Lanes m_folded;
};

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
    probe.chFolded = static_cast<unsigned char>(folded[nOffset]);
    probe.chCaseBit = probe.chFolded >= 'a' && probe.chFolded <= 'z' ? 0x20 : 0;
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
        const ProbeLanes rare(m_rare);
        const ProbeLanes second(m_second);
        // A mark for each of the starts from i on where both probes find their byte.
        const auto CandidatesAt = [&](size_t i) {
            return rare.FindsAt(pBytes + i) & second.FindsAt(pBytes + i);
        };
        for (;;)
        {
            bool bHit = false;
            nStart = FirstHit(nStart, nEnd - nLength + 1, CandidatesAt, bHit);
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
