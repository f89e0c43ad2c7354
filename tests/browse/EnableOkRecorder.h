#pragma once

#include <windows.h>

#include <array>
#include <vector>

// Records, on the thread that shows the browse window, every BFFM_ENABLEOK the window
// handles and whether its OK button was enabled right after. The shell may change the
// button again later (Wine re-enables it once the selection callback returns), so the
// state that a hook's answer produced can only be seen at that moment.
class CEnableOkRecorder
{
public:
    struct Entry
    {
        LPARAM lEnable;
        bool bOkEnabledAfter;
    };

    CEnableOkRecorder();
    ~CEnableOkRecorder();
    CEnableOkRecorder(const CEnableOkRecorder&) = delete;
    CEnableOkRecorder& operator=(const CEnableOkRecorder&) = delete;

    // Empty, and so failing any test that expects an entry, when the hook was refused.
    std::vector<Entry> GetEntries() const;

private:
    static LRESULT CALLBACK CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam);

    static CEnableOkRecorder* s_pActive;

    std::array<Entry, 64> m_entries = {};
    int m_nCount = 0;
    HHOOK m_hHook;
};
