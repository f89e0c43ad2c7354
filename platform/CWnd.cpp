/*
 * Forwards window operations to Win32 on m_hWnd, through the ANSI calls except where
 * GetWindowTextUtf16 needs the wide ones. Both text readers ask for the length, make room, copy,
 * then cut the string to the count copied. The rectangle readers give an empty rectangle when the
 * call fails.
 */
#include "platform/CWnd.h"

void CWnd::SetWindowText(const char* pszText)
{
    ::SetWindowTextA(m_hWnd, pszText);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLength = ::GetWindowTextLengthA(m_hWnd);
    if (nLength <= 0)
    {
        rString.Empty();
        return;
    }
    // The size passed counts the closing NUL: 5 characters need 6. The reported length can exceed
    // the real one, so nCopied decides.
    const int nCopied = ::GetWindowTextA(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer(nCopied);
}

std::wstring CWnd::GetWindowTextUtf16() const
{
    std::wstring text(::GetWindowTextLengthW(m_hWnd), L'\0');
    if (text.empty())
        return text;
    // The extra place is the string's own terminator, which the call overwrites with the same NUL.
    text.resize(::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Nonzero means the window was disabled before, not that the call succeeded.
    return ::EnableWindow(m_hWnd, bEnable);
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 bRepaint);
}

void CWnd::GetWindowRect(RECT* pRect) const
{
    if (!::GetWindowRect(m_hWnd, pRect))
        ::SetRectEmpty(pRect);
}

void CWnd::GetClientRect(RECT* pRect) const
{
    if (!::GetClientRect(m_hWnd, pRect))
        ::SetRectEmpty(pRect);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

CMenu CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu(::GetSystemMenu(m_hWnd, bRevert));
}

LRESULT CWnd::SendMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, nMessage, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, nMessage, wParam, lParam);
}
