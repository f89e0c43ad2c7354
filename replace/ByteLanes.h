#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A run of bytes compared with a byte value in every lane at once: sixteen lanes in an SSE2
// register, else eight lanes in a 64-bit word.
//
// The scan is built in two forms, one for each kind of lanes (replace/CMakeLists.txt), and a
// program holds both: the i686 release runs the SSE2 form when the processor has SSE2 and the
// words otherwise (ScanForm.h). Each form's names live in an inline namespace of its own, so
// that the two never share a symbol. TARVELO_WORD_LANES makes a form of words; without it a
// form has SSE2 lanes where the compiler may use SSE2.
#if defined(__SSE2__) && !defined(TARVELO_WORD_LANES)
#include <emmintrin.h>
#define TARVELO_SSE2_LANES 1
#define TARVELO_LANES_FORM Sse2Lanes
#else
#define TARVELO_LANES_FORM WordLanes
#endif

inline namespace TARVELO_LANES_FORM
{
namespace ByteLanes
{
#ifdef TARVELO_SSE2_LANES
constexpr size_t kCount = 16;
using Lanes = __m128i;
// One bit per lane, the lowest bit for the byte at the lowest address.
using Mask = uint32_t;
constexpr unsigned kBitsPerLane = 1;

inline Lanes Load(const void* p)
{
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

inline Lanes Spread(unsigned char ch)
{
    return _mm_set1_epi8(static_cast<char>(ch));
}

inline Lanes Or(Lanes a, Lanes b)
{
    return _mm_or_si128(a, b);
}

inline Mask EqualLanes(Lanes a, Lanes b)
{
    return static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
}
#else
constexpr size_t kCount = 8;
// Loaded in the byte order of x86: the byte at the lowest address in the lowest bits.
using Lanes = uint64_t;
// The high bit of each lane.
using Mask = uint64_t;
constexpr unsigned kBitsPerLane = 8;

inline Lanes Load(const void* p)
{
    Lanes nWord;
    std::memcpy(&nWord, p, sizeof nWord);
    return nWord;
}

inline Lanes Spread(unsigned char ch)
{
    return 0x0101010101010101ULL * ch;
}

inline Lanes Or(Lanes a, Lanes b)
{
    return a | b;
}

// Exact: a lane is marked when its bytes are equal, whatever its neighbours hold.
inline Mask EqualLanes(Lanes a, Lanes b)
{
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
    const uint64_t nDiffer = a ^ b;
    return ~(((nDiffer & kLowBits) + kLowBits) | nDiffer | kLowBits);
}
#endif

inline size_t FirstMarkedLane(Mask nMask)
{
    return static_cast<size_t>(__builtin_ctzll(nMask)) / kBitsPerLane;
}
} // namespace ByteLanes
} // namespace TARVELO_LANES_FORM
