#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

// Measures how long a window's thread leaves messages unanswered: while the object lives, a
// thread of its own sends the window WM_NULL every 100 ms and keeps the longest wait for the
// answer, as the system does before it calls a window not responding.
class CSilenceMeter
{
public:
    explicit CSilenceMeter(HWND hWnd);
    ~CSilenceMeter();
    CSilenceMeter(const CSilenceMeter&) = delete;
    CSilenceMeter& operator=(const CSilenceMeter&) = delete;

    // The longest wait so far, in milliseconds; a wait still going on counts as far as it got.
    double LongestMs() const;

private:
    void Run();

    HWND m_hWnd;
    HANDLE m_hStop;
    std::atomic<double> m_dLongestMs{0.0};
    std::atomic<LONGLONG> m_nWaitStartedAt{0};
    std::thread m_thread;
};
