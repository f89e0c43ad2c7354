// Drives the real Tarvelo.exe as a user would: clicks into its boxes, types, clicks Search,
// reads the list back and closes the dialog with Escape. Exit code 0 when the program listed
// exactly the expected files and ended.
//   e2e_driver <path of Tarvelo.exe>

#include "app/resource.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const char kTitle[] = "Search and Replace Utility";

bool WaitUntil(const std::function<bool()>& bCondition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!bCondition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        ::Sleep(20);
    }
    return true;
}

// A folder of its own for the program's current folder and the files it searches.
class CScratchFolder
{
public:
    CScratchFolder()
    {
        char szTemp[MAX_PATH + 1];
        if (::GetTempPathA(sizeof szTemp, szTemp) == 0)
            throw std::runtime_error("no temporary folder");
        for (int n = 1; std::filesystem::exists(m_root = std::string(szTemp) + "tarvelo-e2e-" +
                                                         std::to_string(::GetTickCount()) + "-" +
                                                         std::to_string(n));
             ++n)
        {
        }
        std::filesystem::create_directories(m_root / "run");
    }
    ~CScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    void AddFile(const std::string& strRelative) const
    {
        const std::filesystem::path path = m_root / "data" / strRelative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "some text\n";
    }
    std::string Data() const { return (m_root / "data").string(); }
    std::string Run() const { return (m_root / "run").string(); }

private:
    std::filesystem::path m_root;
};

struct FindContext
{
    DWORD dwProcessId;
    HWND hFound;
};

BOOL CALLBACK TakeProcessDialog(HWND hWnd, LPARAM lParam)
{
    auto* pContext = reinterpret_cast<FindContext*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    char szTitle[64] = "";
    ::GetWindowTextA(hWnd, szTitle, sizeof szTitle);
    if (dwProcessId != pContext->dwProcessId || std::string(szTitle) != kTitle ||
        !::IsWindowVisible(hWnd))
        return TRUE;
    pContext->hFound = hWnd;
    return FALSE;
}

HWND FindProgramDialog(DWORD dwProcessId)
{
    FindContext context = {dwProcessId, nullptr};
    ::EnumWindows(TakeProcessDialog, reinterpret_cast<LPARAM>(&context));
    return context.hFound;
}

void SendInputs(std::vector<INPUT> inputs)
{
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    ::Sleep(50);
}

INPUT Key(WORD wVk, bool bUp)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wVk;
    input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
    return input;
}

void PressKey(WORD wVk)
{
    SendInputs({Key(wVk, false), Key(wVk, true)});
}

void TypeText(const std::string& strText)
{
    std::vector<INPUT> inputs;
    for (char ch : strText)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = static_cast<WORD>(static_cast<unsigned char>(ch));
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInputs(inputs);
}

// A left click in the middle of the control, through the mouse as the user moves it. The
// position travels with the input, so the click lands where the control is at that moment.
void ClickControl(HWND hDialog, int nID)
{
    RECT rect;
    ::GetWindowRect(::GetDlgItem(hDialog, nID), &rect);
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = ((rect.left + rect.right) / 2) * 65535 / (cxScreen - 1);
    move.mi.dy = ((rect.top + rect.bottom) / 2) * 65535 / (cyScreen - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down = move;
    down.mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    INPUT up = move;
    up.mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInputs({move});
    SendInputs({down, up});
}

std::string ControlText(HWND hDialog, int nID)
{
    char szText[256] = "";
    // WM_GETTEXT rather than GetWindowText, which gives another process's edit box's
    // creation text instead of what it holds.
    ::SendMessageA(::GetDlgItem(hDialog, nID), WM_GETTEXT, sizeof szText,
                   reinterpret_cast<LPARAM>(szText));
    return szText;
}

// The list view's rows, read through memory inside the program's process.
std::vector<std::string> ReadRows(HANDLE hProcess, HWND hList)
{
    const int nRows = static_cast<int>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    const SIZE_T nTextSize = 1024;
    auto* pRemote = static_cast<char*>(::VirtualAllocEx(
        hProcess, nullptr, sizeof(LVITEMA) + nTextSize, MEM_COMMIT, PAGE_READWRITE));
    std::vector<std::string> rows;
    if (pRemote == nullptr)
        return rows;
    for (int i = 0; i < nRows; ++i)
    {
        LVITEMA item = {};
        item.pszText = pRemote + sizeof(LVITEMA);
        item.cchTextMax = static_cast<int>(nTextSize);
        char szText[nTextSize] = "";
        if (!::WriteProcessMemory(hProcess, pRemote, &item, sizeof item, nullptr))
            break;
        ::SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(pRemote));
        if (!::ReadProcessMemory(hProcess, item.pszText, szText, nTextSize - 1, nullptr))
            break;
        rows.emplace_back(szText);
    }
    ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    return rows;
}

// Clicks into the box, selects what it holds and types the new text over it; true once the
// box shows the text.
bool ReplaceBoxText(HWND hDialog, int nID, const std::string& strText)
{
    ClickControl(hDialog, nID);
    PressKey(VK_END);
    SendInputs(
        {Key(VK_SHIFT, false), Key(VK_HOME, false), Key(VK_HOME, true), Key(VK_SHIFT, true)});
    PressKey(VK_DELETE);
    TypeText(strText);
    return WaitUntil([&] { return ControlText(hDialog, nID) == strText; }, std::chrono::seconds(5));
}

int Fail(const char* pszWhat)
{
    std::printf("FAILED: %s\n", pszWhat);
    return 1;
}

int Drive(const char* pszProgram)
{
    CScratchFolder scratch;
    for (const char* pszFile : {"b.txt", "a.log", "skip.bin", "sub\\c.txt", "sub\\deep\\d.log"})
        scratch.AddFile(pszFile);
    const std::string strData = scratch.Data();
    const std::vector<std::string> expected = {strData + "\\a.log", strData + "\\b.txt",
                                               strData + "\\sub\\c.txt",
                                               strData + "\\sub\\deep\\d.log"};

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string strCommand = std::string("\"") + pszProgram + "\"";
    if (!::CreateProcessA(pszProgram, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr,
                          scratch.Run().c_str(), &startup, &process))
        return Fail("the program did not start");
    ::CloseHandle(process.hThread);

    HWND hDialog = nullptr;
    if (!WaitUntil([&] { return (hDialog = FindProgramDialog(process.dwProcessId)) != nullptr; },
                   std::chrono::seconds(30)))
    {
        ::TerminateProcess(process.hProcess, 1);
        return Fail("the dialog did not appear");
    }
    // A first click brings the dialog to the front, as a user's would.
    ClickControl(hDialog, IDC_FILES_FOUND);
    WaitUntil([&] { return ::GetForegroundWindow() == hDialog; }, std::chrono::seconds(5));

    int nResult = 0;
    // The directory without its trailing backslash, as a user types it.
    if (!ReplaceBoxText(hDialog, IDC_DIRECTORY, strData))
        nResult =
            Fail(("typing the directory gave: " + ControlText(hDialog, IDC_DIRECTORY)).c_str());
    if (!ReplaceBoxText(hDialog, IDC_MASKS, "*.txt; *.log"))
        nResult = Fail(("typing the masks gave: " + ControlText(hDialog, IDC_MASKS)).c_str());
    if (::SendMessageA(::GetDlgItem(hDialog, IDC_SUBDIRS), BM_GETCHECK, 0, 0) != BST_CHECKED)
        nResult = Fail("\"&Include subdirectories\" is no longer ticked before the search");
    ClickControl(hDialog, IDC_SEARCH);

    if (!WaitUntil([&] { return ControlText(hDialog, IDC_FILES_FOUND) != "Files found (0)"; },
                   std::chrono::seconds(30)) ||
        !WaitUntil([&] { return ControlText(hDialog, IDC_STATUS) == "Ready"; },
                   std::chrono::seconds(30)))
        nResult = Fail("the search did not finish");
    const std::vector<std::string> rows =
        ReadRows(process.hProcess, ::GetDlgItem(hDialog, IDC_FILE_LIST));
    for (const std::string& strRow : rows)
        std::printf("row: %s\n", strRow.c_str());
    std::printf("%s\n", ControlText(hDialog, IDC_FILES_FOUND).c_str());
    if (rows != expected)
        nResult = Fail("the list is not the expected files in ascending path order");
    if (ControlText(hDialog, IDC_FILES_FOUND) != "Files found (4)")
        nResult = Fail("the count is wrong");

    PressKey(VK_ESCAPE);
    if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0)
    {
        ::TerminateProcess(process.hProcess, 1);
        nResult = Fail("Escape did not end the program");
    }
    ::CloseHandle(process.hProcess);
    if (nResult == 0)
        std::printf("passed\n");
    return nResult;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::printf("usage: e2e_driver <path of Tarvelo.exe>\n");
        return 2;
    }
    try
    {
        return Drive(argv[1]);
    }
    catch (const std::exception& error)
    {
        std::printf("FAILED: %s\n", error.what());
        return 1;
    }
}
