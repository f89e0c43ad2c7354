/*
 * Times one pass of the stream replacer over a string, between a source that copies from memory
 * and a sink that drops what it gets, so that no disk is involved.
 */
#include "ScanCase.h"
#include "replace/StreamReplacer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

// Each form has its own name here, so that both link into one program.
inline namespace TARVELO_LANES_FORM
{

namespace
{
class CMemoryInput : public CByteSource
{
public:
    explicit CMemoryInput(const std::string& strData) : m_strData(strData) {}

    bool Read(char* pBuffer, size_t nCapacity, size_t& nGot) override
    {
        // The end is zero bytes with success: 10 bytes read 4 at a time come as 4, 4, 2, 0.
        nGot = std::min(nCapacity, m_strData.size() - m_nPosition);
        std::memcpy(pBuffer, m_strData.data() + m_nPosition, nGot);
        m_nPosition += nGot;
        return true;
    }

private:
    const std::string& m_strData;
    size_t m_nPosition = 0;
};

class CDiscardingOutput : public CByteSink
{
public:
    bool Write(const char*, size_t) override { return true; }
};
} // namespace

// One pass of the case through this form of the scan, in seconds; ScanBench.cpp, which holds
// both forms, declares it for each.
double SecondsToScan(const ScanCase& scanCase)
{
    // Set up before the clock starts, so not in the time.
    CStreamReplacer replacer;
    CEncodingDecision decision(scanCase.forms);
    if (!scanCase.bTextMode)
        decision.CarryByteForByte();
    const std::atomic<bool> bCancel{false};
    const auto start = std::chrono::steady_clock::now();
    CMemoryInput input(scanCase.strInput);
    CDiscardingOutput output;
    // A failure is only printed; the time is returned all the same.
    if (replacer.Run(input, output, decision, bCancel) != ScanResult::Done)
        std::fprintf(stderr, "%s: the scan failed or wants another pass\n", scanCase.pszName);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}
} // namespace TARVELO_LANES_FORM
