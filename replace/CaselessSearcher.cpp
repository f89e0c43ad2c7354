#include "replace/CaselessSearcher.h"

namespace
{
unsigned char Unfold(unsigned char ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}
} // namespace

void CCaselessSearcher::Prepare(std::string_view find)
{
    m_strFolded.assign(find);
    for (char& ch : m_strFolded)
        ch = static_cast<char>(Fold(static_cast<unsigned char>(ch)));
    const size_t nLast = m_strFolded.size() - 1;
    m_chLastLower = static_cast<unsigned char>(m_strFolded[nLast]);
    m_chLastUpper = Unfold(m_chLastLower);
    m_arrShift.fill(m_strFolded.size());
    for (size_t i = 0; i < nLast; ++i)
    {
        const unsigned char ch = static_cast<unsigned char>(m_strFolded[i]);
        m_arrShift[ch] = nLast - i;
        m_arrShift[Unfold(ch)] = nLast - i;
    }
}

size_t CCaselessSearcher::Find(const char* pText, size_t nFrom, size_t nEnd) const
{
    const size_t nLength = m_strFolded.size();
    const size_t nLast = nLength - 1;
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(pText);
    for (size_t nStart = nFrom; nStart + nLength <= nEnd;)
    {
        const unsigned char ch = pBytes[nStart + nLast];
        if ((ch == m_chLastLower || ch == m_chLastUpper) && MatchesBeforeLast(pBytes + nStart))
            return nStart;
        nStart += m_arrShift[ch];
    }
    return npos;
}

bool CCaselessSearcher::MatchesBeforeLast(const unsigned char* pWindow) const
{
    const size_t nLast = m_strFolded.size() - 1;
    for (size_t i = 0; i < nLast; ++i)
    {
        if (Fold(pWindow[i]) != static_cast<unsigned char>(m_strFolded[i]))
            return false;
    }
    return true;
}
