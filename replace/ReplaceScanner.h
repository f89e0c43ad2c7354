#pragma once

#include "replace/ByteLanes.h"
#include "replace/ByteSink.h"
#include "replace/ByteSource.h"
#include "replace/CaselessSearcher.h"
#include "replace/CodePageCharacters.h"
#include "replace/EncodingDecision.h"
#include "replace/ScanForm.h"
#include "replace/ScanResult.h"

#include <atomic>
#include <string_view>
#include <vector>

inline namespace TARVELO_LANES_FORM
{

// Copies a source to a sink with every occurrence of a string replaced: the leftmost
// occurrence first, the scan going on behind it, the replacement never scanned again. The
// input passes through one block of memory that is kept from call to call; an occurrence
// that straddles two reads is found because the bytes that could begin one are carried over.
// The file's encoding decision supplies the strings in the file's encoding and where an occurrence
// may begin (see CEncodingDecision).
class CReplaceScanner
{
public:
    static constexpr size_t kDefaultBlockSize = kDefaultScanBlockSize;

    explicit CReplaceScanner(size_t nBlockSize = kDefaultBlockSize);

    // The cancel flag is read before each block, so a cancel ends the scan within one block.
    // ReadAgain: the decision wants the input again from its start.
    ScanResult Run(CByteSource& source, CByteSink& sink, CEncodingDecision& decision,
                   const std::atomic<bool>& bCancel);

private:
    void Begin(const ScanRule& rule);
    bool ReplaceInBlock(CByteSink& sink, size_t nLength, size_t& nCarried);
    template <class Emit> bool EmitDecidedPieces(size_t nLength, Emit emit, size_t& nKeep);
    size_t NextOccurrence(const char* pBlock, size_t nFrom, size_t nEnd);
    bool MayBeginAt(const char* pBlock, size_t nAt);
    bool CodeUnitsMatchAt(const char* pBlock, size_t nAt) const;
    bool SecondBytesMatchAt(const char* pBlock, size_t nAt) const;

    size_t m_nBlockSize;
    std::vector<char> m_arrBlock;
    CCaselessSearcher m_searcher;
    ScanRule m_rule;
    // Where the block's first byte lies in the input, for the alignment of code units.
    size_t m_nBlockOffset = 0;
    CCodePageCharacters m_characters;
    OccurrencesSeen m_seen;
};
} // namespace TARVELO_LANES_FORM
