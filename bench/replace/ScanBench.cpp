// The scan alone, in memory: how fast the block search and the line-end translation go
// when no file is involved, and how fast each encoding's rule goes. Built once for each form
// of the scan (bench_replace_scan with SSE2 lanes, bench_replace_scan_words with the word
// lanes that the i686 release falls back to), without sanitizers (bench/replace/run.sh runs
// both).
#include "BenchCorpus.h"
#include "replace/StreamReplacer.h"
#include "replace/TextForms.h"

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

// The strings as the system would give them under code page 1252 or 932, or, with no Unicode
// forms, as every file was scanned before the encoding rules.
struct FormsInput
{
    const char* pszFind;
    const char* pszReplace;
    const char* pszUtf8Find;
    const char* pszUtf8Replace;
};

TextForms CodePageOnly(const char* pszFind, const char* pszReplace)
{
    TextForms forms;
    forms.strFind = pszFind;
    forms.strReplace = pszReplace;
    return forms;
}

TextForms WithUnicode(const FormsInput& strings, bool bJapanese)
{
    TextForms forms = CodePageOnly(strings.pszFind, strings.pszReplace);
    forms.strUtf8Find = strings.pszUtf8Find;
    forms.strUtf8Replace = strings.pszUtf8Replace;
    // The benchmark's UTF-16 strings are ASCII.
    for (const char ch : std::string(strings.pszFind))
        forms.strUtf16Find += std::string{ch, '\0'};
    for (const char ch : std::string(strings.pszReplace))
        forms.strUtf16Replace += std::string{ch, '\0'};
    if (bJapanese)
    {
        forms.leadBytes.Add(0x81, 0x9F);
        forms.leadBytes.Add(0xE0, 0xFC);
    }
    return forms;
}

// Best of three runs, in seconds; every run is one pass.
double TimeScan(const std::string& strInput, const TextForms& forms, bool bTextMode)
{
    CStreamReplacer replacer;
    const std::atomic<bool> bCancel{false};
    double dBest = 1e9;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        CFileReading reading(forms);
        if (!bTextMode)
            reading.CarryByteForByte();
        const auto start = std::chrono::steady_clock::now();
        CMemoryInput input(strInput);
        CDiscardingOutput output;
        if (replacer.Run(input, output, reading, bCancel) != ScanResult::Done)
            std::fprintf(stderr, "scan failed or wants another pass\n");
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
    using namespace BenchCorpus;
#ifdef TARVELO_SSE2_LANES
    std::printf("the scan with SSE2 lanes\n");
#else
    std::printf("the scan with word lanes\n");
#endif
    const std::string strSparse = SparseText(kSize);
    const std::string strRunOfA = RunOfA(kSize);
    const TextForms needle = CodePageOnly(kSparseFind, kSparseReplace);
    const double dSparse = TimeScan(strSparse, needle, false);
    const double dSparseText = TimeScan(strSparse, needle, true);
    const double dBacktrack =
        TimeScan(strRunOfA, CodePageOnly(kBacktrackFind, kBacktrackReplace), false);
    Report("scan in memory, sparse text, byte for byte", strSparse.size(), dSparse);
    Report("scan in memory, sparse text, text mode", strSparse.size(), dSparseText);
    Report("scan in memory, a^9b in a run of a", strRunOfA.size(), dBacktrack);
    std::printf("%-58s %8.2fx\n", "backtracking file against sparse text", dBacktrack / dSparse);

    // Each encoding under its rule, text mode as a file is read first.
    const FormsInput asciiNeedle = {kSparseFind, kSparseReplace, kSparseFind, kSparseReplace};
    const FormsInput cafe = {"caf\xE9", "th\xE9", "caf\xC3\xA9", "th\xC3\xA9"};
    const std::string strUtf8 = SparseTextWith(kSize, kUtf8Words, 4);
    const std::string strShiftJis = SparseTextWith(kSize, kShiftJisWords, 4);
    const std::string strUtf16 = Utf16FromAscii(strSparse.substr(0, kSize / 2));
    const double dCodePage = TimeScan(strSparse, needle, true);
    const double dCodePageRules = TimeScan(strSparse, WithUnicode(asciiNeedle, false), true);
    Report("code page text, as before", strSparse.size(), dCodePage);
    Report("code page text, ASCII find, under the encoding rules", strSparse.size(),
           dCodePageRules);
    std::printf("%-58s %8.2fx\n", "encoding rules against before", dCodePageRules / dCodePage);
    Report("ASCII text, find beyond ASCII (1252)", strSparse.size(),
           TimeScan(strSparse, WithUnicode(cafe, false), true));
    Report("UTF-8 text, find beyond ASCII (1252)", strUtf8.size(),
           TimeScan(strUtf8, WithUnicode(cafe, false), true));
    Report("UTF-16 text, ASCII find", strUtf16.size(),
           TimeScan(strUtf16, WithUnicode(asciiNeedle, false), false));
    Report("Shift-JIS text, ASCII find (932)", strShiftJis.size(),
           TimeScan(strShiftJis, WithUnicode(asciiNeedle, true), true));
    return 0;
}
