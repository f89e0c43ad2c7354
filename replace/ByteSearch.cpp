/*
 * Finds bytes in a block by testing whole registers through FirstHit, then finishing byte by byte.
 * The plain searches share FindFirstOf, which takes its byte set as an array; FindBareLineFeed
 * also looks at the byte before each LF. Results are indexes from pData, not from nFrom, and nEnd
 * means nothing was found.
 */
#include "replace/ByteSearch.h"

#include "replace/ByteLanes.h"

inline namespace TARVELO_LANES_FORM
{
TARVELO_LANE_CODE_BEGIN

using namespace ByteLanes;

namespace
{
template <size_t N>
size_t FindFirstOf(const char* pData, size_t nFrom, size_t nEnd, const unsigned char (&arrBytes)[N])
{
    Lanes arrSpread[N];
    for (size_t k = 0; k < N; ++k)
        arrSpread[k] = Spread(arrBytes[k]);
    const auto HitsAt = [&](size_t i) {
        const Lanes lanes = Load(pData + i);
        Mask nHits = 0;
        for (size_t k = 0; k < N; ++k)
            nHits |= EqualLanes(lanes, arrSpread[k]);
        return nHits;
    };
    bool bHit = false;
    size_t i = FirstHit(nFrom, nEnd, HitsAt, bHit);
    if (bHit)
        return i;
    // Fewer than kCount bytes are left, and a whole load would read past nEnd. With 16 lanes, a
    // block of 40 bytes leaves the last 8 to this loop.
    for (; i < nEnd; ++i)
    {
        for (size_t k = 0; k < N; ++k)
        {
            if (static_cast<unsigned char>(pData[i]) == arrBytes[k])
                return i;
        }
    }
    return nEnd;
}
} // namespace

size_t FindByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char ch)
{
    return FindFirstOf(pData, nFrom, nEnd, {ch});
}

size_t FindEitherByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA,
                      unsigned char chB)
{
    return FindFirstOf(pData, nFrom, nEnd, {chA, chB});
}

size_t FindAnyOf(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA, unsigned char chB,
                 unsigned char chC)
{
    return FindFirstOf(pData, nFrom, nEnd, {chA, chB, chC});
}

size_t FindBareLineFeed(const char* pData, size_t nFrom, size_t nEnd, char chBefore)
{
    // The empty block is ruled out before pData[nFrom] is read. This byte alone needs chBefore, as
    // its predecessor may lie outside the block.
    if (nFrom == nEnd || (pData[nFrom] == '\n' && chBefore != '\r'))
        return nFrom;
    // Every later byte has the one in front of it in the block: a second load, one byte back,
    // shows which of the LFs follow a CR.
    const Lanes kCRs = Spread('\r');
    const Lanes kLFs = Spread('\n');
    // With a CR at 6 and an LF at 7, the lane for 7 is marked in both masks, so the complement
    // clears it.
    const auto BareAt = [&](size_t i) {
        return EqualLanes(Load(pData + i), kLFs) & ~EqualLanes(Load(pData + i - 1), kCRs);
    };
    bool bHit = false;
    // Starting one byte on keeps the load at i - 1 from reaching before nFrom.
    size_t i = FirstHit(nFrom + 1, nEnd, BareAt, bHit);
    if (bHit)
        return i;
    for (; i < nEnd; ++i)
    {
        if (pData[i] == '\n' && pData[i - 1] != '\r')
            return i;
    }
    return nEnd;
}
TARVELO_LANE_CODE_END
} // namespace TARVELO_LANES_FORM
