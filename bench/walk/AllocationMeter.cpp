/*
 * Replaces the global operator new and delete so that a block adds its requested size to a shared
 * running total and its release subtracts it. Allocation also raises the peak, which a reset
 * lowers to the current total.
 */
#include "AllocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::size_t> s_nCurrent{0};
std::atomic<std::size_t> s_nPeak{0};

// Every block carries its size in front, so that releases can be counted.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t nBytes)
{
    void* pBlock = std::malloc(nBytes + kHeader);
    if (!pBlock)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(pBlock) = nBytes;
    const std::size_t nNow = s_nCurrent.fetch_add(nBytes) + nBytes;
    std::size_t nPeak = s_nPeak.load();
    // A failed exchange reloads nPeak, so the loop ends once another thread has stored a peak at
    // least as high.
    while (nNow > nPeak && !s_nPeak.compare_exchange_weak(nPeak, nNow))
    {
    }
    // The header is one full alignment unit, so the caller's pointer stays as aligned as malloc's.
    return static_cast<char*>(pBlock) + kHeader;
}

void Free(void* p) noexcept
{
    if (!p)
        return;
    void* pBlock = static_cast<char*>(p) - kHeader;
    s_nCurrent.fetch_sub(*static_cast<std::size_t*>(pBlock));
    std::free(pBlock);
}
} // namespace

void* operator new(std::size_t nBytes)
{
    return Allocate(nBytes);
}

void* operator new[](std::size_t nBytes)
{
    return Allocate(nBytes);
}

void operator delete(void* p) noexcept
{
    Free(p);
}

void operator delete[](void* p) noexcept
{
    Free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    Free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Free(p);
}

std::size_t CAllocationMeter::Current()
{
    return s_nCurrent.load();
}

std::size_t CAllocationMeter::Peak()
{
    return s_nPeak.load();
}

void CAllocationMeter::ResetPeak()
{
    s_nPeak.store(s_nCurrent.load());
}
