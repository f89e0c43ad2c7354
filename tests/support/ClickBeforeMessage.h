#pragma once

#include <windows.h>

// While the object lives, the dialog on the given thread gets a click of one of its buttons
// just before it takes a given message from its queue: a user's click that arrives right
// before a worker's completion. One at a time.
class CClickBeforeMessage
{
public:
    CClickBeforeMessage(DWORD dwThreadId, UINT nMessage, int nButtonID);
    ~CClickBeforeMessage();
    CClickBeforeMessage(const CClickBeforeMessage&) = delete;
    CClickBeforeMessage& operator=(const CClickBeforeMessage&) = delete;

    bool IsHooked() const { return m_hHook != nullptr; }

private:
    static LRESULT CALLBACK GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook;
};
