#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The index of the first byte in [nFrom, nEnd) equal to the given byte (or to one of the given
// bytes), or nEnd. They look at eight bytes at a time: line ends and control bytes are rare in
// text, and the runtime's memchr is a plain byte loop under Wine.
size_t FindByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char ch);
size_t FindEitherByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA,
                      unsigned char chB);
size_t FindAnyOf(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA, unsigned char chB,
                 unsigned char chC);

// The index of the first LF in [nFrom, nEnd) that does not follow a CR, or nEnd; chBefore is
// the byte in front of pData[nFrom]. Text with CR LF line ends is crossed without a stop.
size_t FindBareLineFeed(const char* pData, size_t nFrom, size_t nEnd, char chBefore);

// Eight bytes at a time, loaded in the byte order of x86: the byte at the lowest address in
// the lowest bits.
namespace WordBytes
{
constexpr uint64_t kOnes = 0x0101010101010101ULL;

inline uint64_t Load(const void* p)
{
    uint64_t nWord;
    std::memcpy(&nWord, p, sizeof nWord);
    return nWord;
}

// The high bit of each byte of v that is zero, and of no other byte.
inline uint64_t ZeroBytes(uint64_t v)
{
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & kLowBits) + kLowBits) | v | kLowBits);
}

// The high bit of each byte of v equal to ch.
inline uint64_t BytesEqualTo(uint64_t v, unsigned char ch)
{
    return ZeroBytes(v ^ (kOnes * ch));
}

inline int LowestMarkedByte(uint64_t nMask)
{
    return __builtin_ctzll(nMask) / 8;
}
} // namespace WordBytes
