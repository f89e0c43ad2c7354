#pragma once

#include "replace/ByteLanes.h"
#include "replace/ByteSink.h"
#include "replace/ByteSource.h"
#include "replace/EncodingDecision.h"
#include "replace/ReplaceScanner.h"
#include "replace/ScanForm.h"
#include "replace/ScanResult.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

inline namespace TARVELO_LANES_FORM
{

// One input stream to one output stream with every occurrence replaced, in the platform's
// text mode (CR LF read as LF, LF written as CR LF) or byte for byte, as the file's encoding
// decision says. Keeps its buffers from call to call.
class CStreamReplacer : public CFileScan
{
public:
    explicit CStreamReplacer(size_t nBlockSize = kDefaultScanBlockSize);

    // The file's encoding decision lives here, between the passes over one file.
    void StartFile(const TextForms& forms) override;
    ScanResult Run(CByteSource& input, CByteSink& output,
                   const std::atomic<bool>& bCancel) override;

    // One pass with an encoding decision that the caller holds: the tests and the scan's benchmark
    // call it, the program goes through the two above. ReadAgain means that the input is to be read
    // again from its start, the decision now changed; whatever went to the output by then is to
    // be thrown away.
    ScanResult Run(CByteSource& input, CByteSink& output, CEncodingDecision& decision,
                   const std::atomic<bool>& bCancel);

private:
    CReplaceScanner m_scanner;
    std::vector<char> m_arrOutput;
    std::optional<CEncodingDecision> m_decision;
};

// This form's replacer, for ScanForm::NewStreamReplacer.
std::unique_ptr<CFileScan> MakeStreamReplacer(size_t nBlockSize);
} // namespace TARVELO_LANES_FORM
