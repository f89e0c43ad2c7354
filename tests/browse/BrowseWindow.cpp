/*
 * Finds the shell's folder browse window from another thread of the same process and works it by
 * window messages. WaitFor polls the showing thread's windows and wraps the one it finds; the
 * other methods then look up the controls by identifier at each call. Reads and selections are
 * sent, so they block until the showing thread has handled them, while button presses are posted
 * and followed by a wait for the window to close.
 */
#include "tests/browse/BrowseWindow.h"

namespace
{
// Control identifiers of the shell's browse window (the same under Wine and Windows).
constexpr int kTreeId = 0x3741;
constexpr int kPromptId = 0x3742;
constexpr int kStatusId = 0x3743;

constexpr DWORD kWaitMilliseconds = 20000;
constexpr DWORD kPollMilliseconds = 20;

std::string GetText(HWND hWnd)
{
    char szText[1024] = "";
    GetWindowTextA(hWnd, szText, sizeof szText);
    return szText;
}

// Returning TRUE goes on to the next window and FALSE stops at the match. "#32770" is the class of
// every standard dialog, so the tree control is what tells a browse window from a message box.
BOOL CALLBACK FindBrowseWindow(HWND hWnd, LPARAM lParam)
{
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (lstrcmpA(szClass, "#32770") != 0 || !IsWindowVisible(hWnd) || !GetDlgItem(hWnd, kTreeId))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}
} // namespace

CBrowseWindow CBrowseWindow::WaitFor(DWORD dwThreadId, const std::atomic<bool>& bGiveUp)
{
    const DWORD dwStart = GetTickCount();
    // The flag is read before each poll, so a caller whose browse ended without a window does not
    // sit out the 20 seconds. The unsigned difference stays right when the tick count wraps.
    while (!bGiveUp && GetTickCount() - dwStart < kWaitMilliseconds)
    {
        HWND hWnd = nullptr;
        EnumThreadWindows(dwThreadId, FindBrowseWindow, reinterpret_cast<LPARAM>(&hWnd));
        if (hWnd)
        {
            // A sent message is only handled once the owning thread is back in its message
            // loop, so its return means the window's initialisation has run to the end.
            SendMessageA(hWnd, WM_NULL, 0, 0);
            return CBrowseWindow(hWnd);
        }
        Sleep(kPollMilliseconds);
    }
    return CBrowseWindow(nullptr);
}

std::string CBrowseWindow::GetCaption() const
{
    return GetText(m_hWnd);
}

std::string CBrowseWindow::GetPrompt() const
{
    return GetText(GetDlgItem(m_hWnd, kPromptId));
}

std::string CBrowseWindow::GetStatus() const
{
    HWND hStatus = GetDlgItem(m_hWnd, kStatusId);
    // A status control that exists but is hidden counts as no status line.
    return hStatus && IsWindowVisible(hStatus) ? GetText(hStatus) : std::string();
}

bool CBrowseWindow::HasSelection() const
{
    return TreeView_GetSelection(GetTree()) != nullptr;
}

std::string CBrowseWindow::GetRootItemText() const
{
    return GetItemText(TreeView_GetRoot(GetTree()));
}

bool CBrowseWindow::IsOkEnabled() const
{
    return IsWindowEnabled(GetDlgItem(m_hWnd, IDOK)) != FALSE;
}

HWND CBrowseWindow::GetOwner() const
{
    return GetWindow(m_hWnd, GW_OWNER);
}

void CBrowseWindow::SelectRootItem() const
{
    // The tree notifies its parent before this returns, so a status text set in response can be
    // read at once.
    TreeView_SelectItem(GetTree(), TreeView_GetRoot(GetTree()));
}

bool CBrowseWindow::SelectChildOfRoot(const std::string& strText) const
{
    HWND hTree = GetTree();
    HTREEITEM hRoot = TreeView_GetRoot(hTree);
    // Expanded first, since a tree may get its child items only on expansion.
    TreeView_Expand(hTree, hRoot, TVE_EXPAND);
    for (HTREEITEM hItem = TreeView_GetChild(hTree, hRoot); hItem;
         hItem = TreeView_GetNextSibling(hTree, hItem))
    {
        if (GetItemText(hItem) == strText)
            return TreeView_SelectItem(hTree, hItem) != FALSE;
    }
    return false;
}

void CBrowseWindow::PressOk() const
{
    PressButton(IDOK);
}

void CBrowseWindow::PressCancel() const
{
    PressButton(IDCANCEL);
}

bool CBrowseWindow::IsOpen() const
{
    return IsWindow(m_hWnd) && IsWindowVisible(m_hWnd);
}

void CBrowseWindow::WaitUntilClosed() const
{
    const DWORD dwStart = GetTickCount();
    // Gives up silently after 20 seconds; IsOpen tells whether the window really closed.
    while (IsOpen() && GetTickCount() - dwStart < kWaitMilliseconds)
        Sleep(kPollMilliseconds);
}

HWND CBrowseWindow::GetTree() const
{
    return GetDlgItem(m_hWnd, kTreeId);
}

std::string CBrowseWindow::GetItemText(HTREEITEM hItem) const
{
    if (!hItem)
        return std::string();
    char szText[MAX_PATH] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = szText;
    item.cchTextMax = sizeof szText;
    // The item and its buffer lie on this thread's stack, which works because the tree is in the
    // same process and the call blocks until it is filled.
    SendMessageA(GetTree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return szText;
}

// Posted as a click would be, then waited for: the window is hidden once the showing
// thread has handled the command.
void CBrowseWindow::PressButton(int nId) const
{
    PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, nId)));
    WaitUntilClosed();
}
