#include "replace/ReplaceScanner.h"

#include <algorithm>
#include <cstring>

inline namespace TARVELO_LANES_FORM
{

CReplaceScanner::CReplaceScanner(size_t nBlockSize) : m_nBlockSize(std::max<size_t>(nBlockSize, 1))
{
}

ScanResult CReplaceScanner::Run(CByteSource& source, CByteSink& sink, CEncodingDecision& decision,
                                const std::atomic<bool>& bCancel)
{
    // Fewer than find.size() bytes are ever carried, so each read has room for a whole block
    // and for a string to find longer than the block, whichever encoding the file takes.
    const size_t nLongestFind = decision.LongestFind();
    const size_t nCapacity =
        std::max({m_nBlockSize, nLongestFind, CEncodingDecision::kHeadLength}) + nLongestFind;
    if (m_arrBlock.size() < nCapacity)
        m_arrBlock.resize(nCapacity);

    size_t nCarried = 0;
    bool bStarted = false;
    for (;;)
    {
        if (bCancel.load())
            return ScanResult::Cancelled;
        size_t nGot = 0;
        if (!source.Read(m_arrBlock.data() + nCarried, nCapacity - nCarried, nGot))
            return ScanResult::ReadFailed;
        const size_t nLength = nCarried + nGot;
        if (!bStarted)
        {
            // The encoding is chosen on the input's first bytes, a byte order mark at least;
            // they are scanned once it is.
            if (nGot != 0 && nLength < CEncodingDecision::kHeadLength)
            {
                nCarried = nLength;
                continue;
            }
            if (!decision.StartPass(std::string_view(m_arrBlock.data(), nLength)))
                return ScanResult::ReadAgain;
            Begin(decision.Rule());
            bStarted = true;
            if (nGot == 0 && !ReplaceInBlock(sink, nLength, nCarried))
                return ScanResult::WriteFailed;
        }
        else if (decision.Watching())
            decision.Watch(m_arrBlock.data() + nCarried, nGot);
        if (nGot == 0)
        {
            if (!sink.Write(m_arrBlock.data(), nCarried))
                return ScanResult::WriteFailed;
            return decision.FinishPass(m_seen) ? ScanResult::Done : ScanResult::ReadAgain;
        }
        if (!ReplaceInBlock(sink, nLength, nCarried))
            return ScanResult::WriteFailed;
    }
}

void CReplaceScanner::Begin(const ScanRule& rule)
{
    m_rule = rule;
    m_searcher.Prepare(rule.find);
    m_nBlockOffset = 0;
    if (rule.pLeadBytes != nullptr)
        m_characters.Reset(*rule.pLeadBytes);
    m_seen = OccurrencesSeen();
}

// Writes out everything of the block that no later read can change, and moves the rest, the
// bytes that could still begin an occurrence, to the front of the block.
bool CReplaceScanner::ReplaceInBlock(CByteSink& sink, size_t nLength, size_t& nCarried)
{
    char* pBlock = m_arrBlock.data();
    size_t nKeep = 0;
    bool bWritten = false;
    if (m_rule.replace.size() <= m_searcher.Length())
    {
        // A replacement no longer than what it replaces fits where that stood, behind the
        // bytes already moved up: the block is edited in place and goes out in one write,
        // which the buffered writer passes on without copying it.
        size_t nEdited = 0;
        EmitDecidedPieces(
            nLength,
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
            nLength, [&](const char* pPiece, size_t nPiece) { return sink.Write(pPiece, nPiece); },
            nKeep);
    }
    if (!bWritten)
        return false;
    nCarried = nLength - nKeep;
    std::memmove(pBlock, pBlock + nKeep, nCarried);
    m_nBlockOffset += nKeep;
    return true;
}

// Hands emit the block's bytes up to nKeep, the first that a later read could still change,
// with every occurrence before it replaced. False as soon as emit fails.
template <class Emit>
bool CReplaceScanner::EmitDecidedPieces(size_t nLength, Emit emit, size_t& nKeep)
{
    const char* pBlock = m_arrBlock.data();
    const size_t nFind = m_searcher.Length();
    size_t nDone = 0;
    for (size_t nAt; (nAt = NextOccurrence(pBlock, nDone, nLength)) != CCaselessSearcher::npos;
         nDone = nAt + nFind)
    {
        if (!emit(pBlock + nDone, nAt - nDone) ||
            !emit(m_rule.replace.data(), m_rule.replace.size()))
            return false;
    }
    const size_t nFirstUndecided = nLength >= nFind ? nLength - (nFind - 1) : 0;
    nKeep = std::max(nDone, nFirstUndecided);
    // Before the last piece moves: the bytes in front of nKeep may be edited in place.
    if (m_rule.pLeadBytes != nullptr)
        m_characters.DropFront(pBlock, nKeep);
    return emit(pBlock + nDone, nKeep - nDone);
}

// The first occurrence from nFrom on that the file's encoding decision lets begin where it stands.
size_t CReplaceScanner::NextOccurrence(const char* pBlock, size_t nFrom, size_t nEnd)
{
    for (size_t nAt = m_searcher.Find(pBlock, nFrom, nEnd); nAt != CCaselessSearcher::npos;
         nAt = m_searcher.Find(pBlock, nAt + 1, nEnd))
    {
        if (MayBeginAt(pBlock, nAt))
        {
            m_seen.bAny = true;
            return nAt;
        }
    }
    return CCaselessSearcher::npos;
}

bool CReplaceScanner::MayBeginAt(const char* pBlock, size_t nAt)
{
    if (m_rule.nUnit > 1)
        return (m_nBlockOffset + nAt) % m_rule.nUnit == 0 && CodeUnitsMatchAt(pBlock, nAt);
    if (m_rule.pLeadBytes == nullptr)
        return true;
    const bool bAtCharacterStart = m_characters.BeginsCharacter(pBlock, nAt);
    if (m_rule.bOnlyCharacterStarts && !(bAtCharacterStart && SecondBytesMatchAt(pBlock, nAt)))
        return false;
    m_seen.bInsideCharacter |= !bAtCharacterStart;
    // Characters begin again behind an occurrence, whose bytes may now be edited in place.
    m_characters.SkipTo(nAt + m_searcher.Length());
    return true;
}

// The searcher folds every byte from A to Z; in UTF-16 and UTF-32 only a code unit from A to Z
// folds: its other bytes are 0, and they are compared exactly.
bool CReplaceScanner::CodeUnitsMatchAt(const char* pBlock, size_t nAt) const
{
    const size_t nUnit = m_rule.nUnit;
    const size_t nLow = m_rule.bBigEndian ? nUnit - 1 : 0;
    const unsigned char* pText = reinterpret_cast<const unsigned char*>(pBlock + nAt);
    const unsigned char* pFind = reinterpret_cast<const unsigned char*>(m_rule.find.data());
    for (size_t nStart = 0; nStart + nUnit <= m_rule.find.size(); nStart += nUnit)
    {
        bool bHighBytesZero = true;
        for (size_t i = nStart; i < nStart + nUnit; ++i)
        {
            if (i == nStart + nLow)
                continue;
            if (pText[i] != pFind[i])
                return false;
            bHighBytesZero = bHighBytesZero && pText[i] == 0;
        }
        const unsigned char chTextLow = pText[nStart + nLow];
        const unsigned char chFindLow = pFind[nStart + nLow];
        const bool bSame = bHighBytesZero ? CCaselessSearcher::Fold(chTextLow) ==
                                                CCaselessSearcher::Fold(chFindLow)
                                          : chTextLow == chFindLow;
        if (!bSame)
            return false;
    }
    return true;
}

// The searcher folds every byte from A to Z; in a double-byte code page the second byte of a
// character is no letter. The occurrence begins on a character, so the file's characters there
// pair as the find's do.
bool CReplaceScanner::SecondBytesMatchAt(const char* pBlock, size_t nAt) const
{
    const unsigned char* pText = reinterpret_cast<const unsigned char*>(pBlock + nAt);
    const unsigned char* pFind = reinterpret_cast<const unsigned char*>(m_rule.find.data());
    for (size_t i = 0; i + 1 < m_rule.find.size(); ++i)
    {
        if (!m_characters.MakePair(pFind[i], pFind[i + 1]))
            continue;
        ++i;
        if (pText[i] != pFind[i])
            return false;
    }
    return true;
}
} // namespace TARVELO_LANES_FORM
