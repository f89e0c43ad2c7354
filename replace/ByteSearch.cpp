#include "replace/ByteSearch.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Non-zero exactly when one of the eight bytes of v is zero.
inline uint64_t HasZeroByte(uint64_t v)
{
    return (v - kOnes) & ~v & kHighBits;
}

inline bool IsOneOf(unsigned char ch, unsigned char chA, unsigned char chB, unsigned char chC)
{
    return ch == chA || ch == chB || ch == chC;
}
} // namespace

size_t FindAnyOf(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA, unsigned char chB,
                 unsigned char chC)
{
    const uint64_t nSpreadA = kOnes * chA;
    const uint64_t nSpreadB = kOnes * chB;
    const uint64_t nSpreadC = kOnes * chC;
    size_t i = nFrom;
    for (; i + 8 <= nEnd; i += 8)
    {
        uint64_t nWord;
        std::memcpy(&nWord, pData + i, sizeof nWord);
        if (HasZeroByte(nWord ^ nSpreadA) | HasZeroByte(nWord ^ nSpreadB) |
            HasZeroByte(nWord ^ nSpreadC))
            break;
    }
    for (; i < nEnd; ++i)
    {
        if (IsOneOf(static_cast<unsigned char>(pData[i]), chA, chB, chC))
            return i;
    }
    return nEnd;
}
