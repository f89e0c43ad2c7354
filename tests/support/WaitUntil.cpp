/*
 * Blocks the calling thread, sleeping briefly between checks.
 */
#include "tests/support/WaitUntil.h"

#include <windows.h>

bool WaitUntil(const std::function<bool()>& bCondition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so even a zero timeout checks once.
    while (!bCondition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        ::Sleep(5);
    }
    return true;
}
