#include "tests/replace/ScanHarness.h"

#include "replace/BufferedWriter.h"
#include "replace/ReplaceScanner.h"
#include "replace/TextModeReader.h"
#include "tests/replace/MemoryStreams.h"

#include <vector>

ScanOutcome FastReplace(std::string_view input, std::string_view find, std::string_view replace,
                        ScanShape shape, bool bTextMode)
{
    CMemorySource memory(input, shape.nMaxChunk);
    CTextModeReader text(memory);
    CByteSource& source = bTextMode ? static_cast<CByteSource&>(text) : memory;
    CMemorySink sink;
    std::vector<char> arrStorage(shape.nBlockSize);
    CBufferedWriter writer(sink, arrStorage, bTextMode);
    CReplaceScanner scanner(shape.nBlockSize);
    const std::atomic<bool> bCancel{false};
    ScanResult result = scanner.Run(source, writer, find, replace, bCancel);
    if (result == ScanResult::Done && !writer.Flush())
        result = ScanResult::WriteFailed;
    return {result, sink.Data(), text.MetNonTextByte()};
}

std::string FastRewrite(std::string_view raw, std::string_view find, std::string_view replace,
                        ScanShape shape)
{
    const ScanOutcome text = FastReplace(raw, find, replace, shape, true);
    if (text.bMetNonTextByte)
        return FastReplace(raw, find, replace, shape, false).strOutput;
    return text.strOutput;
}
