#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The program's main dialog, run modally on a thread of its own as the program runs it,
// driven from the test's thread by messages to its real controls.
class CDialogUnderTest
{
public:
    CDialogUnderTest();
    ~CDialogUnderTest();
    CDialogUnderTest(const CDialogUnderTest&) = delete;
    CDialogUnderTest& operator=(const CDialogUnderTest&) = delete;

    HWND Window() const { return m_hDialog; }
    HWND Control(int nID) const;
    std::string Text(int nID) const;
    bool IsEnabled(int nID) const;
    RECT WindowRect() const;
    RECT ControlRect(int nID) const;
    std::vector<std::string> Rows() const;

    void SetText(int nID, const std::string& strText) const;
    // As a paste of text beyond the code page puts it in the box.
    void SetText(int nID, const std::wstring& text) const;
    void SetCheck(int nID, bool bChecked) const;
    // Returns once the command's handler has run.
    void Click(int nID) const;
    void MoveTo(int x, int y) const;
    void Focus(int nID) const;
    // The id of the control with the keyboard focus, 0 when none has it.
    int FocusedControl() const;

    // Waits for the completion of a search to be shown.
    bool WaitForReady(std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;

    // Sends the cancel command as the close box does; true when the dialog's thread ended
    // within the time-out, with the code DoModal returned in *pnResult.
    bool Close(std::chrono::milliseconds timeout, INT_PTR* pnResult = nullptr);

    // The dialog's thread, for tests that hook its messages.
    DWORD UiThreadId() const { return m_dwUiThreadId; }

private:
    std::thread m_uiThread;
    DWORD m_dwUiThreadId = 0;
    HWND m_hDialog = nullptr;
    INT_PTR m_nResult = 0;
    HANDLE m_hEnded = nullptr;
};
