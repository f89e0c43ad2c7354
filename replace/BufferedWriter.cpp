#include "replace/BufferedWriter.h"

#include "replace/ByteSearch.h"

#include <algorithm>
#include <cstring>

CBufferedWriter::CBufferedWriter(CByteSink& raw, std::vector<char>& arrStorage, bool bTextMode)
    : m_raw(raw), m_arrStorage(arrStorage), m_bTextMode(bTextMode)
{
    if (m_arrStorage.empty())
        m_arrStorage.resize(64 * 1024);
}

bool CBufferedWriter::Write(const char* pData, size_t nLength)
{
    if (!m_bTextMode)
        return Append(pData, nLength);
    for (size_t i = 0; i < nLength;)
    {
        const size_t nLF = FindAnyOf(pData, i, nLength, '\n', '\n', '\n');
        if (!Append(pData + i, nLF - i))
            return false;
        if (nLF == nLength)
            break;
        if (!Append("\r\n", 2))
            return false;
        i = nLF + 1;
    }
    return true;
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
