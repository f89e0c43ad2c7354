#include "tests/support/DialogUnderTest.h"

#include "dialogs/OstrelDlg.h"
#include "resources/resource.h"
#include "tests/support/WaitUntil.h"

#include <commctrl.h>

#include <atomic>
#include <stdexcept>

namespace
{
// Returning TRUE goes on to the next window and FALSE stops, so the first visible one is kept.
BOOL CALLBACK TakeVisibleWindow(HWND hWnd, LPARAM lParam)
{
    if (!::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// Null until the thread shows a window, which lets the constructor poll it.
HWND FindDialogOfThread(DWORD dwThreadId)
{
    HWND hFound = nullptr;
    ::EnumThreadWindows(dwThreadId, TakeVisibleWindow, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}
} // namespace

// The event is manual-reset, so it stays set once the dialog has ended, however late Close waits
// for it.
CDialogUnderTest::CDialogUnderTest() : m_hEnded(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    // Written by the new thread while this one polls it, hence atomic; 0 means that the thread has
    // not started yet.
    std::atomic<DWORD> dwThreadId{0};
    m_uiThread = std::thread([this, &dwThreadId] {
        dwThreadId = ::GetCurrentThreadId();
        COstrelDlg dlg(nullptr);
        // Stored before the event is set, so whoever sees the event finds the result in place.
        m_nResult = dlg.DoModal();
        ::SetEvent(m_hEnded);
    });
    if (!WaitUntil([&] { return dwThreadId != 0; }))
        throw std::runtime_error("the dialog's thread did not start");
    m_dwUiThreadId = dwThreadId;
    if (!WaitUntil([&] { return (m_hDialog = FindDialogOfThread(m_dwUiThreadId)) != nullptr; }))
        throw std::runtime_error("the dialog did not show");
}

CDialogUnderTest::~CDialogUnderTest()
{
    // A thread that a test has already closed is no longer joinable and is skipped. If closing
    // times out, the join waits without limit, because destroying a joinable std::thread would
    // terminate the process.
    if (m_uiThread.joinable() && !Close(std::chrono::seconds(60)))
        m_uiThread.join();
    ::CloseHandle(m_hEnded);
}

HWND CDialogUnderTest::Control(int nID) const
{
    return ::GetDlgItem(m_hDialog, nID);
}

std::string CDialogUnderTest::Text(int nID) const
{
    // Text beyond 1023 characters is cut off; a failed call leaves the empty string.
    char szText[1024] = "";
    ::GetWindowTextA(Control(nID), szText, sizeof szText);
    return szText;
}

bool CDialogUnderTest::IsEnabled(int nID) const
{
    return ::IsWindowEnabled(Control(nID)) != FALSE;
}

RECT CDialogUnderTest::WindowRect() const
{
    RECT rect = {};
    ::GetWindowRect(m_hDialog, &rect);
    return rect;
}

RECT CDialogUnderTest::ControlRect(int nID) const
{
    RECT rect = {};
    ::GetWindowRect(Control(nID), &rect);
    return rect;
}

std::vector<std::string> CDialogUnderTest::Rows() const
{
    const HWND hList = Control(IDC_FILE_LIST);
    const int nRows = static_cast<int>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::string> rows;
    for (int i = 0; i < nRows; ++i)
    {
        char szText[MAX_PATH * 2] = "";
        // Only the first column is read. The list fills szText directly, which works because both
        // threads share one address space.
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = szText;
        item.cchTextMax = sizeof szText;
        ::SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&item));
        rows.emplace_back(szText);
    }
    return rows;
}

void CDialogUnderTest::SetText(int nID, const std::string& strText) const
{
    ::SendMessageA(Control(nID), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strText.c_str()));
}

// Hands the text over as UTF-16, without a conversion to the code page on this side.
void CDialogUnderTest::SetText(int nID, const std::wstring& text) const
{
    ::SendMessageW(Control(nID), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// BM_SETCHECK changes the box without notifying the dialog, so no click handler runs.
void CDialogUnderTest::SetCheck(int nID, bool bChecked) const
{
    ::SendMessageA(Control(nID), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Sends the dialog the command a button would send. The button itself is not asked, so its enabled
// state plays no part.
void CDialogUnderTest::Click(int nID) const
{
    ::SendMessageA(m_hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Control(nID)));
}

void CDialogUnderTest::MoveTo(int x, int y) const
{
    ::SetWindowPos(m_hDialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// With TRUE the first parameter is a control's handle. The dialog moves the focus itself, which
// also keeps its default button right.
void CDialogUnderTest::Focus(int nID) const
{
    ::SendMessageA(m_hDialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(nID)), TRUE);
}

// GetFocus would see only the calling thread's focus, so the dialog's thread is queried by its id.
int CDialogUnderTest::FocusedControl() const
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(m_dwUiThreadId, &info) || info.hwndFocus == nullptr)
        return 0;
    return ::GetDlgCtrlID(info.hwndFocus);
}

bool CDialogUnderTest::WaitForReady(std::chrono::milliseconds timeout) const
{
    // Both signs must hold together: the cancel button is disabled and the status reads "Ready".
    return WaitUntil(
        [this] { return !IsEnabled(IDC_CANCEL_SEARCH) && Text(IDC_STATUS) == "Ready"; }, timeout);
}

// Posts the message instead of sending it, so that the time-out also covers its handling. After
// false the thread is still joinable and Close may be called again.
bool CDialogUnderTest::Close(std::chrono::milliseconds timeout, INT_PTR* pnResult)
{
    ::PostMessageA(m_hDialog, WM_CLOSE, 0, 0);
    const DWORD dwMillis = static_cast<DWORD>(timeout.count());
    if (::WaitForSingleObject(m_hEnded, dwMillis) != WAIT_OBJECT_0)
        return false;
    m_uiThread.join();
    if (pnResult != nullptr)
        *pnResult = m_nResult;
    return true;
}
