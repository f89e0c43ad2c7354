#include "replace/CaselessSearcher.h"

#include "replace/ByteSearch.h"

#include <cstring>

using namespace WordBytes;

namespace
{
// How often a byte shows in ordinary text, higher for more often; only the order matters.
int Commonness(unsigned char ch)
{
    static const char kLettersByFrequency[] = "etaoinshrdlcumwfgypbvkjxqz";
    if (ch == ' ')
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
    probe.nCaseBits = ch >= 'a' && ch <= 'z' ? kOnes * 0x20 : 0;
    probe.nSpread = kOnes * ch;
    return probe;
}

size_t CCaselessSearcher::Find(const char* pText, size_t nFrom, size_t nEnd) const
{
    const size_t nLength = m_strFolded.size();
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pText);
    size_t nStart = nFrom;
    // Eight starts at a time, as long as the words loaded for them lie inside the block.
    for (; nStart + nLength + 7 <= nEnd; nStart += 8)
    {
        for (uint64_t nCandidates = CandidatesAt(pBytes + nStart); nCandidates != 0;
             nCandidates &= nCandidates - 1)
        {
            const size_t nCandidate = nStart + LowestMarkedByte(nCandidates);
            if (MatchesAt(pBytes + nCandidate))
                return nCandidate;
        }
    }
    for (; nStart + nLength <= nEnd; ++nStart)
    {
        if (MatchesAt(pBytes + nStart))
            return nStart;
    }
    return npos;
}

// A high bit for each of the eight starts from pStart on where both probes find their byte.
uint64_t CCaselessSearcher::CandidatesAt(const unsigned char* pStart) const
{
    const uint64_t nRare = (Load(pStart + m_rare.nOffset) | m_rare.nCaseBits) ^ m_rare.nSpread;
    const uint64_t nSecond =
        (Load(pStart + m_second.nOffset) | m_second.nCaseBits) ^ m_second.nSpread;
    return ZeroBytes(nRare) & ZeroBytes(nSecond);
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
