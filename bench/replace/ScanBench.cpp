// The scan alone, in memory: how fast the block search and the line-end translation go
// when no file is involved. Build without sanitizers (bench/replace/run.sh does).
#include "BenchCorpus.h"
#include "replace/StreamReplacer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace
{
class CMemoryInput : public CByteSource
{
public:
    explicit CMemoryInput(const std::string& strData) : m_strData(strData) {}

    bool Read(char* pBuffer, size_t nCapacity, size_t& nGot) override
    {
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
    bool Write(const char*, size_t nLength) override
    {
        m_nWritten += nLength;
        return true;
    }

    size_t m_nWritten = 0;
};

// Best of three runs, in seconds.
double TimeScan(const std::string& strInput, const char* pszFind, const char* pszReplace,
                bool bTextMode)
{
    CStreamReplacer replacer;
    const std::atomic<bool> bCancel{false};
    double dBest = 1e9;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        const auto start = std::chrono::steady_clock::now();
        CMemoryInput input(strInput);
        CDiscardingOutput output;
        if (replacer.Run(input, output, pszFind, pszReplace, bTextMode, bCancel) !=
            ScanResult::Done)
            std::fprintf(stderr, "scan failed\n");
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        dBest = std::min(dBest, elapsed.count());
    }
    return dBest;
}

void Report(const char* pszWhat, size_t nBytes, double dSeconds)
{
    std::printf("%-58s %8.3f s %8.0f MB/s\n", pszWhat, dSeconds, nBytes / dSeconds / 1e6);
}
} // namespace

int main()
{
    const std::string strSparse = BenchCorpus::SparseText(BenchCorpus::kSize);
    const std::string strRunOfA = BenchCorpus::RunOfA(BenchCorpus::kSize);
    const double dSparse =
        TimeScan(strSparse, BenchCorpus::kSparseFind, BenchCorpus::kSparseReplace, false);
    const double dSparseText =
        TimeScan(strSparse, BenchCorpus::kSparseFind, BenchCorpus::kSparseReplace, true);
    const double dBacktrack =
        TimeScan(strRunOfA, BenchCorpus::kBacktrackFind, BenchCorpus::kBacktrackReplace, false);
    Report("scan in memory, sparse text, byte for byte", strSparse.size(), dSparse);
    Report("scan in memory, sparse text, text mode", strSparse.size(), dSparseText);
    Report("scan in memory, a^9b in a run of a", strRunOfA.size(), dBacktrack);
    std::printf("%-58s %8.2fx\n", "backtracking file against sparse text", dBacktrack / dSparse);
    return 0;
}
