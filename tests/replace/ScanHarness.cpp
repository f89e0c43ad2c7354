/*
 * Runs the stream replacer over memory for the tests. FastPass makes one pass, and the others
 * build on it by preparing the encoding decision or by repeating the pass while the result is
 * ReadAgain.
 */
#include "tests/replace/ScanHarness.h"

#include "replace/StreamReplacer.h"
#include "tests/replace/MemoryStreams.h"
#include "tests/replace/TestCodePages.h"

ScanOutcome FastPass(std::string_view input, CEncodingDecision& decision, ScanShape shape)
{
    CMemorySource source(input, shape.nMaxChunk);
    // Each pass has its own sink, so nothing written by an abandoned pass gets into the result.
    CMemorySink sink;
    CStreamReplacer replacer(shape.nBlockSize);
    const std::atomic<bool> bCancel{false};
    const ScanResult result = replacer.Run(source, sink, decision, bCancel);
    return {result, sink.Data()};
}

ScanOutcome FastReplace(std::string_view input, std::string_view find, std::string_view replace,
                        ScanShape shape, bool bTextMode)
{
    const TextForms forms = CodePageOnlyForms(find, replace);
    CEncodingDecision decision(forms);
    if (!bTextMode)
        decision.CarryByteForByte();
    return FastPass(input, decision, shape);
}

RewriteOutcome FastRewriteIn(std::string_view raw, const TextForms& forms, ScanShape shape)
{
    // Made once, outside the loop: what a pass learns about the file reaches the next one only
    // through this object, and a fresh one would ask for ReadAgain forever.
    CEncodingDecision decision(forms);
    for (int nPass = 1;; ++nPass)
    {
        const ScanOutcome outcome = FastPass(raw, decision, shape);
        if (outcome.result != ScanResult::ReadAgain)
            return {outcome.strOutput, nPass};
    }
}

std::string FastRewrite(std::string_view raw, std::string_view find, std::string_view replace,
                        ScanShape shape)
{
    return FastRewriteIn(raw, CodePageOnlyForms(find, replace), shape).strOutput;
}
