/*
 * Hooks the constructing thread until destruction and copies matching sent messages into a fixed
 * array, which GetEntries hands out as a vector.
 */
#include "tests/browse/EnableOkRecorder.h"

#include <shlobj.h>

CEnableOkRecorder* CEnableOkRecorder::s_pActive = nullptr;

CEnableOkRecorder::CEnableOkRecorder()
    : m_hHook(SetWindowsHookExA(WH_CALLWNDPROCRET, CallWndRetProc, nullptr, GetCurrentThreadId()))
{
    // A hook procedure gets no context argument, so the static callback finds its recorder here.
    s_pActive = this;
}

CEnableOkRecorder::~CEnableOkRecorder()
{
    if (m_hHook)
        UnhookWindowsHookEx(m_hHook);
    s_pActive = nullptr;
}

LRESULT CALLBACK CEnableOkRecorder::CallWndRetProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* pMessage = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    CEnableOkRecorder* pRecorder = s_pActive;
    // Once 64 entries are held, further messages pass on unrecorded.
    if (nCode == HC_ACTION && pRecorder && pMessage->message == BFFM_ENABLEOK &&
        pRecorder->m_nCount < static_cast<int>(pRecorder->m_entries.size()))
    {
        // The window procedure has already returned, so the button shows the message's effect.
        const bool bEnabled = IsWindowEnabled(GetDlgItem(pMessage->hwnd, IDOK)) != FALSE;
        pRecorder->m_entries[pRecorder->m_nCount++] = {pMessage->lParam, bEnabled};
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

std::vector<CEnableOkRecorder::Entry> CEnableOkRecorder::GetEntries() const
{
    // Unused slots hold zeros and are left out.
    return std::vector<Entry>(m_entries.begin(), m_entries.begin() + m_nCount);
}
