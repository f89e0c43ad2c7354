#pragma once

#include "replace/ByteSink.h"
#include "replace/ByteSource.h"
#include "replace/CaselessSearcher.h"
#include "replace/ScanResult.h"

#include <atomic>
#include <string_view>
#include <vector>

// Copies a source to a sink with every occurrence of a string replaced: the leftmost
// occurrence first, the scan going on behind it, the replacement never scanned again. The
// input passes through one block of memory that is kept from call to call; an occurrence
// that straddles two reads is found because the bytes that could begin one are carried over.
class CReplaceScanner
{
public:
    static constexpr size_t kDefaultBlockSize = 1024 * 1024;

    explicit CReplaceScanner(size_t nBlockSize = kDefaultBlockSize);

    // The cancel flag is read before each block, so a cancel ends the scan within one block.
    ScanResult Run(CByteSource& source, CByteSink& sink, std::string_view find,
                   std::string_view replace, const std::atomic<bool>& bCancel);

private:
    bool ReplaceInBlock(CByteSink& sink, std::string_view replace, size_t nLength,
                        size_t& nCarried);
    template <class Emit>
    bool EmitDecidedPieces(std::string_view replace, size_t nLength, Emit emit, size_t& nKeep);

    size_t m_nBlockSize;
    std::vector<char> m_arrBlock;
    CCaselessSearcher m_searcher;
};
