#include "replace/ByteSearch.h"

#include <cstdint>
#include <cstring>

namespace
{
using WordBytes::kOnes;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Non-zero exactly when one of the eight bytes of v is zero.
inline uint64_t HasZeroByte(uint64_t v)
{
    return (v - kOnes) & ~v & kHighBits;
}

template <size_t N>
size_t FindFirstOf(const char* pData, size_t nFrom, size_t nEnd, const unsigned char (&arrBytes)[N])
{
    uint64_t arrSpread[N];
    for (size_t k = 0; k < N; ++k)
        arrSpread[k] = kOnes * arrBytes[k];
    size_t i = nFrom;
    for (; i + 8 <= nEnd; i += 8)
    {
        uint64_t nWord;
        std::memcpy(&nWord, pData + i, sizeof nWord);
        uint64_t nHit = 0;
        for (size_t k = 0; k < N; ++k)
            nHit |= HasZeroByte(nWord ^ arrSpread[k]);
        if (nHit != 0)
            break;
    }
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
    using namespace WordBytes;
    size_t i = nFrom;
    for (; i + 8 <= nEnd; i += 8)
    {
        const uint64_t nWord = Load(pData + i);
        const bool bCRBefore = (i == nFrom ? chBefore : pData[i - 1]) == '\r';
        const uint64_t nAfterCR = (BytesEqualTo(nWord, '\r') << 8) | (bCRBefore ? 0x80 : 0);
        const uint64_t nBare = BytesEqualTo(nWord, '\n') & ~nAfterCR;
        if (nBare != 0)
            return i + LowestMarkedByte(nBare);
    }
    for (; i < nEnd; ++i)
    {
        if (pData[i] == '\n' && (i == nFrom ? chBefore : pData[i - 1]) != '\r')
            return i;
    }
    return nEnd;
}
