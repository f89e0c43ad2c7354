/*
 * Hooks the message retrieval of one thread and, when the chosen message is taken from the queue,
 * first sends its window a button click.
 */
#include "tests/support/ClickBeforeMessage.h"

namespace
{
// A hook procedure has no context of its own.
UINT s_nMessage = 0;
int s_nButtonID = 0;
} // namespace

CClickBeforeMessage::CClickBeforeMessage(DWORD dwThreadId, UINT nMessage, int nButtonID)
{
    // Both are set before the hook goes in, as the other thread may call the procedure at once.
    s_nMessage = nMessage;
    s_nButtonID = nButtonID;
    m_hHook = ::SetWindowsHookExA(WH_GETMESSAGE, GetMessageProc, nullptr, dwThreadId);
}

CClickBeforeMessage::~CClickBeforeMessage()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
}

LRESULT CALLBACK CClickBeforeMessage::GetMessageProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
    // A mere peek also comes through here; PM_REMOVE limits the click to the real removal.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && pMsg->message == s_nMessage)
        ::SendMessageA(pMsg->hwnd, WM_COMMAND, MAKEWPARAM(s_nButtonID, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(pMsg->hwnd, s_nButtonID)));
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
