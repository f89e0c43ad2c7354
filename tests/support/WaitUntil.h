#pragma once

#include <chrono>
#include <functional>

// Polls until bCondition() holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& bCondition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
