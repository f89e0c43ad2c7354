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
// that the two never share a symbol. TARVELO_WORD_LANES makes a form of words; without it an
// x86 compiler makes a form of SSE2 lanes.
#if (defined(__i386__) || defined(__x86_64__)) && !defined(TARVELO_WORD_LANES)
#include <emmintrin.h>
#define TARVELO_SSE2_LANES 1
#define TARVELO_LANES_FORM Sse2Lanes
#else
#define TARVELO_LANES_FORM WordLanes
#endif

// The code that works on lanes lies between these two, inside the form's namespace and after
// every #include. On i686, where SSE2 is no part of the base instruction set, only that code
// is compiled for SSE2: the inline functions and templates of the standard library that a
// form instantiates have the same names in both forms and in the rest of the program, and
// the linker keeps one copy of each, which therefore must hold no SSE2 instruction.
#if defined(TARVELO_SSE2_LANES) && defined(__i386__)
#define TARVELO_LANE_CODE_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"sse2\")")
#define TARVELO_LANE_CODE_END _Pragma("GCC pop_options")
#else
#define TARVELO_LANE_CODE_BEGIN
#define TARVELO_LANE_CODE_END
#endif

inline namespace TARVELO_LANES_FORM
{
namespace ByteLanes
{
TARVELO_LANE_CODE_BEGIN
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

// A lane of ones where the bytes are equal, of zeros elsewhere: what HighLanes reads marks from.
inline Lanes SameBytes(Lanes a, Lanes b)
{
    return _mm_cmpeq_epi8(a, b);
}

// The lanes whose byte has its high bit set.
inline Mask HighLanes(Lanes lanes)
{
    return static_cast<Mask>(_mm_movemask_epi8(lanes));
}

// The lanes whose byte has bit nBit set: shifted up to the high bit, which no lane's
// neighbour reaches.
inline Mask LanesWithBit(Lanes lanes, int nBit)
{
    return HighLanes(_mm_slli_epi16(lanes, 7 - nBit));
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

// The high bit of a lane set where the bytes are equal, whatever its neighbours hold.
inline Lanes SameBytes(Lanes a, Lanes b)
{
    constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
    const uint64_t nDiffer = a ^ b;
    return ~(((nDiffer & kLowBits) + kLowBits) | nDiffer | kLowBits);
}

inline Mask HighLanes(Lanes lanes)
{
    return lanes & Spread(0x80);
}

inline Mask LanesWithBit(Lanes lanes, int nBit)
{
    return HighLanes(lanes << (7 - nBit));
}
#endif

inline Mask EqualLanes(Lanes a, Lanes b)
{
    return HighLanes(SameBytes(a, b));
}

// The marks of the lanes of as many registers as fill a word of 64 bits: four SSE2 registers,
// or one word. A lane's mark moves to the next lane's place with a shift by kBitsPerLane.
constexpr size_t kGroupCount = 64 / kBitsPerLane;

inline size_t FirstMarkedLane(uint64_t nMask)
{
    return static_cast<size_t>(__builtin_ctzll(nMask)) / kBitsPerLane;
}

// Walks the registers of lanes at nFrom, nFrom + kCount, ... that end by nEnd, and stops at
// the first lane that hitsAt(i) marks in the register at i: bHit, and that lane's index.
// Otherwise the index of the first lane that no whole register reached. Four registers are
// tested with one branch, what is sought being rare; SSE2's marks of four registers fit in
// one word, which then shows the lane at once.
template <class HitsAt> size_t FirstHit(size_t nFrom, size_t nEnd, HitsAt hitsAt, bool& bHit)
{
    constexpr unsigned kRegisterBits = kCount * kBitsPerLane;
    bHit = true;
    size_t i = nFrom;
    for (; i + 4 * kCount <= nEnd; i += 4 * kCount)
    {
        if constexpr (4 * kRegisterBits <= 64)
        {
            uint64_t nHits = 0;
            for (unsigned k = 0; k < 4; ++k)
                nHits |= static_cast<uint64_t>(hitsAt(i + k * kCount)) << (k * kRegisterBits);
            if (nHits != 0)
                return i + FirstMarkedLane(nHits);
        }
        else if ((hitsAt(i) | hitsAt(i + kCount) | hitsAt(i + 2 * kCount) |
                  hitsAt(i + 3 * kCount)) != 0)
            break;
    }
    for (; i + kCount <= nEnd; i += kCount)
    {
        if (const Mask nHits = hitsAt(i); nHits != 0)
            return i + FirstMarkedLane(nHits);
    }
    bHit = false;
    return i;
}
TARVELO_LANE_CODE_END
} // namespace ByteLanes
} // namespace TARVELO_LANES_FORM
