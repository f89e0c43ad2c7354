/*
 * A second thread probes the window with a blocking message and times each answer, while the
 * caller reads two atomics: the longest finished wait and the start of the one under way. The stop
 * event both paces the probes and ends them.
 */
#include "SilenceMeter.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr DWORD kIntervalMs = 100;
// Far longer than any wait the benchmark expects, so that every wait is measured in full.
constexpr UINT kTimeOutMs = 30 * 60 * 1000;

LONGLONG Now()
{
    return Clock::now().time_since_epoch().count();
}

double MillisecondsSince(LONGLONG nTicks)
{
    return std::chrono::duration<double, std::milli>(Clock::duration(Now() - nTicks)).count();
}
} // namespace

CSilenceMeter::CSilenceMeter(HWND hWnd)
    : m_hWnd(hWnd), m_hStop(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    if (m_hStop == nullptr)
        throw std::runtime_error("no event for the silence meter");
    m_thread = std::thread([this] { Run(); });
}

CSilenceMeter::~CSilenceMeter()
{
    ::SetEvent(m_hStop);
    // A probe under way is not interrupted, so this blocks until it returns.
    m_thread.join();
    ::CloseHandle(m_hStop);
}

double CSilenceMeter::LongestMs() const
{
    // Zero means that no probe is under way.
    const LONGLONG nStarted = m_nWaitStartedAt.load();
    const double dCurrent = nStarted != 0 ? MillisecondsSince(nStarted) : 0.0;
    return std::max(m_dLongestMs.load(), dCurrent);
}

void CSilenceMeter::Run()
{
    while (::WaitForSingleObject(m_hStop, kIntervalMs) == WAIT_TIMEOUT)
    {
        const LONGLONG nStarted = Now();
        m_nWaitStartedAt = nStarted;
        DWORD_PTR nResult = 0;
        const bool bAnswered =
            ::SendMessageTimeoutA(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, kTimeOutMs, &nResult) != 0;
        m_nWaitStartedAt = 0;
        // A probe that failed because the window is gone is not counted; one that timed out on a
        // living window is.
        if (!bAnswered && !::IsWindow(m_hWnd))
            return;
        m_dLongestMs = std::max(m_dLongestMs.load(), MillisecondsSince(nStarted));
    }
}
