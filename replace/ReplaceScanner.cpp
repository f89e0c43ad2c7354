#include "replace/ReplaceScanner.h"

#include <algorithm>
#include <cstring>

CReplaceScanner::CReplaceScanner(size_t nBlockSize) : m_nBlockSize(std::max<size_t>(nBlockSize, 1))
{
}

ScanResult CReplaceScanner::Run(CByteSource& source, CByteSink& sink, std::string_view find,
                                std::string_view replace, const std::atomic<bool>& bCancel)
{
    m_searcher.Prepare(find);
    // Fewer than find.size() bytes are ever carried, so each read has room for a whole block
    // and for a string to find longer than the block.
    const size_t nCapacity = std::max(m_nBlockSize, find.size()) + find.size();
    if (m_arrBlock.size() < nCapacity)
        m_arrBlock.resize(nCapacity);

    size_t nCarried = 0;
    for (;;)
    {
        if (bCancel.load())
            return ScanResult::Cancelled;
        size_t nGot = 0;
        if (!source.Read(m_arrBlock.data() + nCarried, nCapacity - nCarried, nGot))
            return ScanResult::ReadFailed;
        if (nGot == 0)
            return sink.Write(m_arrBlock.data(), nCarried) ? ScanResult::Done
                                                           : ScanResult::WriteFailed;
        if (!ReplaceInBlock(sink, replace, nCarried + nGot, nCarried))
            return ScanResult::WriteFailed;
    }
}

// Writes out everything of the block that no later read can change, and moves the rest, the
// bytes that could still begin an occurrence, to the front of the block.
bool CReplaceScanner::ReplaceInBlock(CByteSink& sink, std::string_view replace, size_t nLength,
                                     size_t& nCarried)
{
    char* pBlock = m_arrBlock.data();
    size_t nKeep = 0;
    bool bWritten = false;
    if (replace.size() <= m_searcher.Length())
    {
        // A replacement no longer than what it replaces fits where that stood, behind the
        // bytes already moved up: the block is edited in place and goes out in one write,
        // which the buffered writer passes on without copying it.
        size_t nEdited = 0;
        EmitDecidedPieces(
            replace, nLength,
            [&](const char* pPiece, size_t nPiece) {
                // Up to the first occurrence the bytes are already where they belong.
                if (pPiece != pBlock + nEdited)
                    std::memmove(pBlock + nEdited, pPiece, nPiece);
                nEdited += nPiece;
                return true;
            },
            nKeep);
        bWritten = sink.Write(pBlock, nEdited);
    }
    else
    {
        bWritten = EmitDecidedPieces(
            replace, nLength,
            [&](const char* pPiece, size_t nPiece) { return sink.Write(pPiece, nPiece); }, nKeep);
    }
    if (!bWritten)
        return false;
    nCarried = nLength - nKeep;
    std::memmove(pBlock, pBlock + nKeep, nCarried);
    return true;
}

// Hands emit the block's bytes up to nKeep, the first that a later read could still change,
// with every occurrence before it replaced. False as soon as emit fails.
template <class Emit>
bool CReplaceScanner::EmitDecidedPieces(std::string_view replace, size_t nLength, Emit emit,
                                        size_t& nKeep)
{
    const char* pBlock = m_arrBlock.data();
    const size_t nFind = m_searcher.Length();
    size_t nDone = 0;
    for (size_t nAt; (nAt = m_searcher.Find(pBlock, nDone, nLength)) != CCaselessSearcher::npos;
         nDone = nAt + nFind)
    {
        if (!emit(pBlock + nDone, nAt - nDone) || !emit(replace.data(), replace.size()))
            return false;
    }
    const size_t nFirstUndecided = nLength >= nFind ? nLength - (nFind - 1) : 0;
    nKeep = std::max(nDone, nFirstUndecided);
    return emit(pBlock + nDone, nKeep - nDone);
}
