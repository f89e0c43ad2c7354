#include "replace/BufferedWriter.h"

#include "replace/ByteSearch.h"

#include <algorithm>
#include <cstring>

inline namespace TARVELO_LANES_FORM
{

CBufferedWriter::CBufferedWriter(CByteSink& raw, std::vector<char>& arrStorage,
                                 OutputLineEnds lineEnds)
    : m_raw(raw), m_arrStorage(arrStorage), m_lineEnds(lineEnds)
{
    if (m_arrStorage.empty())
        m_arrStorage.resize(64 * 1024);
}

bool CBufferedWriter::Write(const char* pData, size_t nLength)
{
    if (nLength == 0)
        return true;
    size_t nDone = 0;
    if (m_lineEnds != OutputLineEnds::AsIs)
    {
        for (size_t nLF = NextLineFeedNeedingCR(pData, 0, nLength); nLF != nLength;
             nLF = NextLineFeedNeedingCR(pData, nLF + 1, nLength))
        {
            // The LF itself goes out with the next piece.
            if (!Append(pData + nDone, nLF - nDone) || !Append("\r", 1))
                return false;
            nDone = nLF;
        }
    }
    m_chLast = pData[nLength - 1];
    return Append(pData + nDone, nLength - nDone);
}

size_t CBufferedWriter::NextLineFeedNeedingCR(const char* pData, size_t nFrom, size_t nLength) const
{
    if (m_lineEnds == OutputLineEnds::CrLf)
        return FindByte(pData, nFrom, nLength, '\n');
    return FindBareLineFeed(pData, nFrom, nLength, nFrom > 0 ? pData[nFrom - 1] : m_chLast);
}

bool CBufferedWriter::Flush()
{
    if (m_nUsed == 0)
        return true;
    const bool bWritten = m_raw.Write(m_arrStorage.data(), m_nUsed);
    m_nUsed = 0;
    return bWritten;
}

bool CBufferedWriter::Append(const char* pData, size_t nLength)
{
    // A piece of half the storage or more goes out as it is when nothing waits in front of
    // it: copying it into the storage first would only cost time.
    if (m_nUsed == 0 && nLength >= m_arrStorage.size() / 2)
        return m_raw.Write(pData, nLength);
    while (nLength > 0)
    {
        if (m_nUsed == m_arrStorage.size() && !Flush())
            return false;
        const size_t nTaken = std::min(nLength, m_arrStorage.size() - m_nUsed);
        std::memcpy(m_arrStorage.data() + m_nUsed, pData, nTaken);
        m_nUsed += nTaken;
        pData += nTaken;
        nLength -= nTaken;
    }
    return true;
}
} // namespace TARVELO_LANES_FORM
