#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>

// The shell's folder browse window seen from a second thread while the thread that shows
// it sits in the window's modal loop: found among that thread's windows, read and pressed
// by messages.
class CBrowseWindow
{
public:
    // Waits until thread dwThreadId shows a browse window and has finished setting it up.
    // Gives up, returning an empty object, once bGiveUp is set or after some seconds.
    static CBrowseWindow WaitFor(DWORD dwThreadId, const std::atomic<bool>& bGiveUp);

    explicit operator bool() const { return m_hWnd != nullptr; }

    std::string GetCaption() const;
    std::string GetPrompt() const;
    // Empty when the window has no status line.
    std::string GetStatus() const;
    bool HasSelection() const;
    std::string GetRootItemText() const;
    bool IsOkEnabled() const;
    HWND GetOwner() const;

    void SelectRootItem() const;
    // Selects the child of the root item that shows strText; false when there is none.
    bool SelectChildOfRoot(const std::string& strText) const;
    void PressOk() const;
    void PressCancel() const;
    bool IsOpen() const;
    void WaitUntilClosed() const;

private:
    explicit CBrowseWindow(HWND hWnd) : m_hWnd(hWnd) {}

    HWND GetTree() const;
    std::string GetItemText(HTREEITEM hItem) const;
    void PressButton(int nId) const;

    HWND m_hWnd;
};
