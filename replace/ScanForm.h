#pragma once

#include "replace/ByteSink.h"
#include "replace/ByteSource.h"
#include "replace/ScanResult.h"
#include "replace/TextForms.h"

#include <atomic>
#include <cstddef>
#include <memory>

// The scan reads its input through a block of this size.
constexpr size_t kDefaultScanBlockSize = 1024 * 1024;

// One input stream to one output stream with every occurrence replaced (CStreamReplacer), in
// whichever form of the scan it was made: the scan is built once with SSE2 lanes and once
// with word lanes (ByteLanes.h). Only types that are the same in both forms cross this
// interface: the file's reading, which decides pass by pass how the file is taken, lives
// inside the form.
class CStreamReplacing
{
public:
    virtual ~CStreamReplacing() = default;

    // Begins a file whose find and replacement are given in every form a file may hold them;
    // forms must outlive the file's passes.
    virtual void StartFile(const TextForms& forms) = 0;

    // One pass over the file. ReadAgain means that the input is to be read again from its
    // start; whatever went to the output by then is to be thrown away.
    virtual ScanResult Run(CByteSource& input, CByteSink& output,
                           const std::atomic<bool>& bCancel) = 0;
};

namespace ScanForm
{
enum class Lanes
{
    Sse2,
    Words,
};

// SSE2 when the processor has it, else the words.
Lanes ForThisProcessor();

std::unique_ptr<CStreamReplacing> NewStreamReplacer(Lanes lanes, size_t nBlockSize);

// Makes ForThisProcessor() answer the words, so that tests can run the fallback on a
// processor with SSE2. The program never calls it.
void ForceWordLanesForTesting(bool bForce);
} // namespace ScanForm
