#pragma once

#include "replace/ByteSink.h"
#include "replace/ByteSource.h"

#include <atomic>
#include <string>
#include <string_view>

// A source over memory that hands out at most nMaxChunk bytes per read, the way a file may
// return short reads, and can fail its nFailingRead-th read (counted from 1) or raise a cancel
// flag during its nCancellingRead-th read.
class CMemorySource : public CByteSource
{
public:
    CMemorySource(std::string_view data, size_t nMaxChunk) : m_data(data), m_nMaxChunk(nMaxChunk) {}

    void FailRead(int nFailingRead) { m_nFailingRead = nFailingRead; }
    void CancelDuringRead(int nCancellingRead, std::atomic<bool>& bCancel)
    {
        m_nCancellingRead = nCancellingRead;
        m_pCancel = &bCancel;
    }

    bool Read(char* pBuffer, size_t nCapacity, size_t& nGot) override;

    int Reads() const { return m_nReads; }

private:
    std::string_view m_data;
    size_t m_nMaxChunk;
    size_t m_nPosition = 0;
    int m_nReads = 0;
    int m_nFailingRead = 0;
    int m_nCancellingRead = 0;
    std::atomic<bool>* m_pCancel = nullptr;
};

// A sink into memory that can fail its nFailingWrite-th write (counted from 1).
class CMemorySink : public CByteSink
{
public:
    void FailWrite(int nFailingWrite) { m_nFailingWrite = nFailingWrite; }

    bool Write(const char* pData, size_t nLength) override;

    const std::string& Data() const { return m_strData; }
    int Writes() const { return m_nWrites; }

private:
    std::string m_strData;
    int m_nWrites = 0;
    int m_nFailingWrite = 0;
};
