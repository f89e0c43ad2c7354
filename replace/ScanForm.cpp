#include "replace/ScanForm.h"

#ifdef _WIN32
#include <windows.h>
#endif

// Each form of the scan makes its own replacer (StreamReplacer.cpp).
namespace Sse2Lanes
{
std::unique_ptr<CFileScan> MakeStreamReplacer(size_t nBlockSize);
}
namespace WordLanes
{
std::unique_ptr<CFileScan> MakeStreamReplacer(size_t nBlockSize);
}

namespace
{
std::atomic<bool> g_bForceWordLanes{false};

bool HasSse2()
{
#ifdef _WIN32
    return ::IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != FALSE;
#else
    return __builtin_cpu_supports("sse2");
#endif
}
} // namespace

namespace ScanForm
{
Lanes ForThisProcessor()
{
    return HasSse2() && !g_bForceWordLanes ? Lanes::Sse2 : Lanes::Words;
}

std::unique_ptr<CFileScan> NewStreamReplacer(Lanes lanes, size_t nBlockSize)
{
    return lanes == Lanes::Sse2 ? Sse2Lanes::MakeStreamReplacer(nBlockSize)
                                : WordLanes::MakeStreamReplacer(nBlockSize);
}

void ForceWordLanesForTesting(bool bForce)
{
    g_bForceWordLanes = bForce;
}
} // namespace ScanForm
