#include "tests/replace/ScanHarness.h"

#include "replace/StreamReplacer.h"
#include "tests/replace/MemoryStreams.h"

ScanOutcome FastReplace(std::string_view input, std::string_view find, std::string_view replace,
                        ScanShape shape, bool bTextMode)
{
    CMemorySource source(input, shape.nMaxChunk);
    CMemorySink sink;
    CStreamReplacer replacer(shape.nBlockSize);
    const std::atomic<bool> bCancel{false};
    const ScanResult result = replacer.Run(source, sink, find, replace, bTextMode, bCancel);
    return {result, sink.Data()};
}

std::string FastRewrite(std::string_view raw, std::string_view find, std::string_view replace,
                        ScanShape shape)
{
    const ScanOutcome text = FastReplace(raw, find, replace, shape, true);
    if (text.result == ScanResult::NotText)
        return FastReplace(raw, find, replace, shape, false).strOutput;
    return text.strOutput;
}
