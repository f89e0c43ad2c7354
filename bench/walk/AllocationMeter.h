#pragma once

#include <cstddef>

// Bytes held through operator new by the whole program, and the most held since the last
// reset of the peak.
class CAllocationMeter
{
public:
    static std::size_t Current();
    static std::size_t Peak();
    static void ResetPeak();
};
