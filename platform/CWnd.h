#pragma once

#include "platform/CCmdTarget.h"
#include "platform/CMenu.h"
#include "platform/CString.h"

#include <windows.h>

#include <string>

// A window handle with the operations the program performs on it. The object does not
// own the window: destroying the object leaves the window alone.
class CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND hWnd) { m_hWnd = hWnd; }

    void SetWindowText(const char* pszText);
    void GetWindowText(CString& rString) const;
    // The text as the window holds it. Windows of this ANSI program still hold text pasted
    // or typed beyond the code page, which GetWindowText gives as best fits ("e" for "ė")
    // or '?'.
    std::wstring GetWindowTextUtf16() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    void GetWindowRect(RECT* pRect) const;
    void GetClientRect(RECT* pRect) const;
    BOOL IsIconic() const;
    CMenu GetSystemMenu(BOOL bRevert) const;
    LRESULT SendMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;

    HWND m_hWnd = nullptr;
};
