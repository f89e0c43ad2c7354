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

// The replacement scan of one file's streams as the program sees it: each file begun once, then
// read pass by pass into its new content. The scan is built once with SSE2 lanes and once with
// word lanes (ByteLanes.h), and each form's CStreamReplacer stands behind this interface. Only
// types that are the same in both forms cross it: the file's encoding decision, made pass by
// pass, lives inside the form.
class CFileScan
{
public:
    virtual ~CFileScan() = default;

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

std::unique_ptr<CFileScan> NewStreamReplacer(Lanes lanes, size_t nBlockSize);

// Makes ForThisProcessor() answer the words, so that tests can run the fallback on a
// processor with SSE2. The program never calls it.
void ForceWordLanesForTesting(bool bForce);
} // namespace ScanForm
