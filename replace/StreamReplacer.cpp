#include "replace/StreamReplacer.h"

#include "replace/BufferedWriter.h"
#include "replace/TextModeReader.h"

inline namespace TARVELO_LANES_FORM
{

namespace
{
// Reading CR LF as LF and writing every LF as CR LF comes to the same bytes as leaving the
// input alone and putting a CR in front of each LF that lacks one, as long as neither string
// holds a line end and the replacement is not empty: no occurrence then begins, ends or
// straddles differently, and what an LF follows on the way out is what it followed on the
// way in. The bytes are then copied once instead of being moved up behind every line end.
bool LineEndsCanStay(std::string_view find, std::string_view replace)
{
    const auto HasLineEnd = [](std::string_view text) {
        return text.find_first_of("\r\n") != text.npos;
    };
    return !replace.empty() && !HasLineEnd(find) && !HasLineEnd(replace);
}
} // namespace

std::unique_ptr<CFileScan> MakeStreamReplacer(size_t nBlockSize)
{
    // The heap of a 32-bit program aligns to 8 bytes: no SSE2 value may live in the replacer.
    static_assert(alignof(CStreamReplacer) <= 8,
                  "the replacer needs more alignment than the heap gives");
    return std::make_unique<CStreamReplacer>(nBlockSize);
}

CStreamReplacer::CStreamReplacer(size_t nBlockSize) : m_scanner(nBlockSize), m_arrOutput(nBlockSize)
{
}

void CStreamReplacer::StartFile(const TextForms& forms)
{
    m_decision.emplace(forms);
}

ScanResult CStreamReplacer::Run(CByteSource& input, CByteSink& output,
                                const std::atomic<bool>& bCancel)
{
    return Run(input, output, *m_decision, bCancel);
}

ScanResult CStreamReplacer::Run(CByteSource& input, CByteSink& output, CEncodingDecision& decision,
                                const std::atomic<bool>& bCancel)
{
    // UTF-8 spells line ends as the code page does, and UTF-16 and UTF-32 are never read in
    // text mode.
    const bool bKeepLineEnds =
        LineEndsCanStay(decision.Forms().strFind, decision.Forms().strReplace);
    const bool bTextMode = decision.TextMode();
    OutputLineEnds lineEnds = OutputLineEnds::AsIs;
    if (bTextMode)
        lineEnds = bKeepLineEnds ? OutputLineEnds::CrLfWhereMissing : OutputLineEnds::CrLf;
    CTextModeReader text(input, !bKeepLineEnds);
    CBufferedWriter writer(output, m_arrOutput, lineEnds);
    ScanResult result = m_scanner.Run(bTextMode ? static_cast<CByteSource&>(text) : input, writer,
                                      decision, bCancel);
    if (result == ScanResult::Done && !writer.Flush())
        result = ScanResult::WriteFailed;
    if (text.MetNonTextByte())
    {
        decision.CarryByteForByte();
        result = ScanResult::ReadAgain;
    }
    return result;
}
} // namespace TARVELO_LANES_FORM
