// The scan alone, in memory: how fast the block search and the line-end translation go when
// no file is involved, and how fast each encoding's rule goes, in both forms of the scan side
// by side: SSE2 lanes, and the word lanes that the i686 release falls back to. Built without
// sanitizers (bench/replace/run.sh).
#include "BenchCorpus.h"
#include "ScanCase.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// One pass of a case through each form of the scan (ScanTiming.cpp), in seconds.
namespace Sse2Lanes
{
double SecondsToScan(const ScanCase& scanCase);
}
namespace WordLanes
{
double SecondsToScan(const ScanCase& scanCase);
}

namespace
{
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

struct FormSeconds
{
    double dSse2 = 1e9;
    double dWords = 1e9;
};

// Best of five passes in each form, the forms taking turns so that both meet the same load.
FormSeconds TimeBothForms(const ScanCase& scanCase)
{
    FormSeconds best;
    for (int nRun = 0; nRun < 5; ++nRun)
    {
        best.dSse2 = std::min(best.dSse2, Sse2Lanes::SecondsToScan(scanCase));
        best.dWords = std::min(best.dWords, WordLanes::SecondsToScan(scanCase));
    }
    return best;
}

void PrintRatios(const char* pszWhat, const FormSeconds& numerator, const FormSeconds& denominator)
{
    std::printf("%-56s %8.2fx %8.2fx\n", pszWhat, numerator.dSse2 / denominator.dSse2,
                numerator.dWords / denominator.dWords);
}
} // namespace

int main()
{
    using namespace BenchCorpus;
    const std::string strSparse = SparseText(kSize);
    const std::string strRunOfA = RunOfA(kSize);
    const std::string strUtf8 = SparseTextWith(kSize, kUtf8Words, 4);
    const std::string strShiftJis = SparseTextWith(kSize, kShiftJisWords, 4);
    const std::string strUtf16 = Utf16FromAscii(strSparse.substr(0, kSize / 2));
    const FormsInput asciiNeedle = {kSparseFind, kSparseReplace, kSparseFind, kSparseReplace};
    const FormsInput cafe = {"caf\xE9", "th\xE9", "caf\xC3\xA9", "th\xC3\xA9"};
    const TextForms needle = CodePageOnly(kSparseFind, kSparseReplace);

    // Each encoding under its rule in text mode, as a file is read first; UTF-16 is read
    // byte for byte, which text mode would call for after its first block.
    const std::vector<ScanCase> arrCases = {
        {"code page text, byte for byte", strSparse, needle, false},
        {"code page text, as before (text mode)", strSparse, needle, true},
        {"a^9b in a run of a, byte for byte", strRunOfA,
         CodePageOnly(kBacktrackFind, kBacktrackReplace), false},
        {"code page text, ASCII find, under the encoding rules", strSparse,
         WithUnicode(asciiNeedle, false), true},
        {"ASCII text, find beyond ASCII (1252)", strSparse, WithUnicode(cafe, false), true},
        {"UTF-8 text, find beyond ASCII (1252)", strUtf8, WithUnicode(cafe, false), true},
        {"UTF-16 text, ASCII find", strUtf16, WithUnicode(asciiNeedle, false), false},
        {"Shift-JIS text, ASCII find (932)", strShiftJis, WithUnicode(asciiNeedle, true), true},
    };
    std::printf("%-56s %9s %9s %9s\n", "the scan in memory, GB/s", "SSE2", "words", "ratio");
    std::vector<FormSeconds> arrSeconds;
    for (const ScanCase& scanCase : arrCases)
    {
        const FormSeconds seconds = TimeBothForms(scanCase);
        const double dBytes = static_cast<double>(scanCase.strInput.size());
        std::printf("%-56s %9.2f %9.2f %8.2fx\n", scanCase.pszName, dBytes / seconds.dSse2 / 1e9,
                    dBytes / seconds.dWords / 1e9, seconds.dWords / seconds.dSse2);
        arrSeconds.push_back(seconds);
    }
    PrintRatios("a^9b in a run of a against code page text", arrSeconds[2], arrSeconds[0]);
    PrintRatios("encoding rules against before", arrSeconds[3], arrSeconds[1]);
    return 0;
}
