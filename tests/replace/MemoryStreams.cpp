/*
 * Both streams count a call before anything else, so a failing call counts too but moves no data.
 */
#include "tests/replace/MemoryStreams.h"

#include <algorithm>
#include <cstring>

bool CMemorySource::Read(char* pBuffer, size_t nCapacity, size_t& nGot)
{
    ++m_nReads;
    if (m_nReads == m_nCancellingRead)
        m_pCancel->store(true);
    if (m_nReads == m_nFailingRead)
        return false;
    // Zero once the data is used up, with true still returned: the end is no failure.
    nGot = std::min({nCapacity, m_nMaxChunk, m_data.size() - m_nPosition});
    std::memcpy(pBuffer, m_data.data() + m_nPosition, nGot);
    m_nPosition += nGot;
    return true;
}

bool CMemorySink::Write(const char* pData, size_t nLength)
{
    if (++m_nWrites == m_nFailingWrite)
        return false;
    m_strData.append(pData, nLength);
    return true;
}
