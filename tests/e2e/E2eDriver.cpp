// Drives the real Tarvelo.exe as a user would: clicks into its boxes, types, clicks Search and
// Replace, answers its message boxes, reads the list back and closes the dialog with Escape.
// Each scenario starts the program afresh. Exit code 0 when every scenario passed.
//   e2e_driver <path of Tarvelo.exe>

#include "resources/resource.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
const char kTitle[] = "Search and Replace Utility";

// The folder the program searches and the folder it runs in, where its working file goes.
struct CScenarioFolders
{
    CScratchFolder data;
    CScratchFolder run;
    // The data folder as a user types it, without the trailing backslash.
    std::string Data() const { return data.Root().substr(0, data.Root().size() - 1); }
};

struct FindContext
{
    DWORD dwProcessId;
    const char* pszTitle;
    HWND hFound;
};

BOOL CALLBACK TakeProcessWindow(HWND hWnd, LPARAM lParam)
{
    auto* pContext = reinterpret_cast<FindContext*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    char szTitle[64] = "";
    ::GetWindowTextA(hWnd, szTitle, sizeof szTitle);
    if (dwProcessId != pContext->dwProcessId || std::string(szTitle) != pContext->pszTitle ||
        !::IsWindowVisible(hWnd))
        return TRUE;
    pContext->hFound = hWnd;
    return FALSE;
}

// A visible top-level window of the process with that title, or null.
HWND FindProgramWindow(DWORD dwProcessId, const char* pszTitle)
{
    FindContext context = {dwProcessId, pszTitle, nullptr};
    ::EnumWindows(TakeProcessWindow, reinterpret_cast<LPARAM>(&context));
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

// Whether the rows' texts can be read through memory inside the program's process. Under
// qemu-i386 they cannot (the emulator places a 32-bit program's memory at an offset that
// another process does not see), and the driver then checks how many rows there are.
bool g_bReadRowTexts = true;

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

// A letter with Alt held, as a label's or a button's underlined letter is used.
void PressWithAlt(char chLetter)
{
    SendInputs({Key(VK_MENU, false), Key(static_cast<WORD>(chLetter), false),
                Key(static_cast<WORD>(chLetter), true), Key(VK_MENU, true)});
}

// Selects what the focused box holds and types the new text over it; true once the box shows
// the text.
bool TypeOverBoxText(HWND hDialog, int nID, const std::string& strText)
{
    PressKey(VK_END);
    SendInputs(
        {Key(VK_SHIFT, false), Key(VK_HOME, false), Key(VK_HOME, true), Key(VK_SHIFT, true)});
    PressKey(VK_DELETE);
    TypeText(strText);
    return WaitUntil([&] { return ControlText(hDialog, nID) == strText; }, std::chrono::seconds(5));
}

// Clicks into the box and types the new text over what it holds.
bool ReplaceBoxText(HWND hDialog, int nID, const std::string& strText)
{
    ClickControl(hDialog, nID);
    return TypeOverBoxText(hDialog, nID, strText);
}

int Fail(const std::string& strWhat)
{
    std::printf("FAILED: %s\n", strWhat.c_str());
    return 1;
}

// The program started with the given current folder, its dialog found and brought to the
// front. The program is ended by End as a user ends it, or killed if the scenario stops first.
class CProgramUnderTest
{
public:
    CProgramUnderTest(const char* pszProgram, const std::string& strFolder)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        std::string strCommand = std::string("\"") + pszProgram + "\"";
        if (!::CreateProcessA(pszProgram, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr,
                              strFolder.c_str(), &startup, &m_process))
            throw std::runtime_error("the program did not start");
        ::CloseHandle(m_process.hThread);
        if (!WaitUntil([&] { return (m_hDialog = FindWindow(kTitle)) != nullptr; },
                       std::chrono::seconds(30)))
            throw std::runtime_error("the dialog did not appear");
        // A first click brings the dialog to the front, as a user's would.
        ClickControl(m_hDialog, IDC_FILES_FOUND);
        WaitUntil([&] { return ::GetForegroundWindow() == m_hDialog; }, std::chrono::seconds(5));
    }
    ~CProgramUnderTest()
    {
        if (::WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(m_process.hProcess, 1);
        ::CloseHandle(m_process.hProcess);
    }
    CProgramUnderTest(const CProgramUnderTest&) = delete;
    CProgramUnderTest& operator=(const CProgramUnderTest&) = delete;

    HWND Dialog() const { return m_hDialog; }
    std::string Text(int nID) const { return ControlText(m_hDialog, nID); }
    bool IsEnabled(int nID) const { return ::IsWindowEnabled(::GetDlgItem(m_hDialog, nID)) != 0; }
    // The rows' texts, or as many empty texts as there are rows where they cannot be read.
    std::vector<std::string> Rows() const
    {
        const HWND hList = ::GetDlgItem(m_hDialog, IDC_FILE_LIST);
        if (!g_bReadRowTexts)
            return std::vector<std::string>(
                static_cast<std::size_t>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0)));
        return ReadRows(m_process.hProcess, hList);
    }
    bool ListShows(const std::vector<std::string>& expected) const
    {
        const std::vector<std::string> rows = Rows();
        return g_bReadRowTexts ? rows == expected : rows.size() == expected.size();
    }
    HWND FindWindow(const char* pszTitle) const
    {
        return FindProgramWindow(m_process.dwProcessId, pszTitle);
    }
    // As the task manager ends a program, or a power cut: nothing of it runs any more.
    void Kill() const
    {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, 30000);
    }
    // Escape is the dialog's cancel command; true once the program has ended.
    bool End(std::chrono::milliseconds timeout) const
    {
        PressKey(VK_ESCAPE);
        return ::WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(timeout.count())) ==
               WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_hDialog = nullptr;
};

// Types the directory and masks, clicks Search and waits for the list.
int Search(const CProgramUnderTest& program, const std::string& strDirectory,
           const std::string& strMasks)
{
    int nResult = 0;
    if (!ReplaceBoxText(program.Dialog(), IDC_DIRECTORY, strDirectory))
        nResult = Fail("typing the directory gave: " + program.Text(IDC_DIRECTORY));
    if (!ReplaceBoxText(program.Dialog(), IDC_MASKS, strMasks))
        nResult = Fail("typing the masks gave: " + program.Text(IDC_MASKS));
    if (::SendMessageA(::GetDlgItem(program.Dialog(), IDC_SUBDIRS), BM_GETCHECK, 0, 0) !=
        BST_CHECKED)
        nResult = Fail("\"&Include subdirectories\" is no longer ticked before the search");
    ClickControl(program.Dialog(), IDC_SEARCH);
    if (!WaitUntil([&] { return program.Text(IDC_FILES_FOUND) != "Files found (0)"; },
                   std::chrono::seconds(30)) ||
        !WaitUntil([&] { return program.Text(IDC_STATUS) == "Ready"; }, std::chrono::seconds(30)))
        nResult = Fail("the search did not finish");
    return nResult;
}

int SearchListsMatchesInPathOrder(const char* pszProgram)
{
    const CScenarioFolders scratch;
    for (const char* pszFile : {"b.txt", "a.log", "skip.bin", "sub\\c.txt", "sub\\deep\\d.log"})
        scratch.data.Put(pszFile, "some text\n");
    const std::string strData = scratch.Data();
    const std::vector<std::string> expected = {strData + "\\a.log", strData + "\\b.txt",
                                               strData + "\\sub\\c.txt",
                                               strData + "\\sub\\deep\\d.log"};
    CProgramUnderTest program(pszProgram, scratch.run.Root());

    // The directory without its trailing backslash, as a user types it.
    int nResult = Search(program, strData, "*.txt; *.log");
    for (const std::string& strRow : program.Rows())
        std::printf("row: %s\n", strRow.c_str());
    std::printf("%s\n", program.Text(IDC_FILES_FOUND).c_str());
    if (!program.ListShows(expected))
        nResult = Fail("the list is not the expected files in ascending path order");
    if (program.Text(IDC_FILES_FOUND) != "Files found (4)")
        nResult = Fail("the count is wrong");
    if (!program.End(std::chrono::seconds(10)))
        nResult = Fail("Escape did not end the program");
    return nResult;
}

// Types both strings and clicks Replace. The click gives the button the focus and holds the
// mouse capture until its command has run; the pass moves the focus on to "Cancel re&place"
// and its end brings it back. So the pass is over once the focus is back, nothing holds the
// capture and the status reads "Ready".
bool Replace(const CProgramUnderTest& program, const std::string& strFind,
             const std::string& strReplace)
{
    if (!ReplaceBoxText(program.Dialog(), IDC_FIND, strFind) ||
        !ReplaceBoxText(program.Dialog(), IDC_REPLACE_WITH, strReplace))
        return false;
    ClickControl(program.Dialog(), IDC_REPLACE);
    const HWND hReplace = ::GetDlgItem(program.Dialog(), IDC_REPLACE);
    const DWORD dwThreadId = ::GetWindowThreadProcessId(program.Dialog(), nullptr);
    return WaitUntil(
        [&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            return ::GetGUIThreadInfo(dwThreadId, &info) && info.hwndFocus == hReplace &&
                   info.hwndCapture == nullptr && program.Text(IDC_STATUS) == "Ready" &&
                   !program.IsEnabled(IDC_CANCEL_REPLACE);
        },
        std::chrono::seconds(60));
}

// The text of the program's message box, which is then closed with Enter as a user does;
// empty when none appeared.
std::string AnswerMessageBox(const CProgramUnderTest& program)
{
    HWND hBox = nullptr;
    if (!WaitUntil([&] { return (hBox = program.FindWindow("Tarvelo")) != nullptr; },
                   std::chrono::seconds(10)))
        return "";
    char szText[256] = "";
    // The text of a message box is its static control 0xFFFF.
    ::SendMessageA(::GetDlgItem(hBox, 0xFFFF), WM_GETTEXT, sizeof szText,
                   reinterpret_cast<LPARAM>(szText));
    PressKey(VK_RETURN);
    WaitUntil([&] { return !::IsWindow(hBox); }, std::chrono::seconds(10));
    return szText;
}

struct FileContent
{
    const char* pszName;
    std::string strContent;
};

int ExpectContents(const CScenarioFolders& scratch, const std::vector<FileContent>& files,
                   const char* pszAfter)
{
    int nResult = 0;
    for (const FileContent& file : files)
        if (scratch.data.Get(file.pszName) != file.strContent)
            nResult = Fail(std::string(file.pszName) + " is wrong after " + pszAfter);
    return nResult;
}

int ReplaceRefusesThenRewritesEveryFile(const char* pszProgram)
{
    const CScenarioFolders scratch;
    const std::vector<FileContent> original = {
        {"b.txt", "ab"},
        {"notes.txt", "Hello World\r\nsay hello  twice\n"},
        {"sub\\data.txt", std::string("hello\0HELLO\n\x1a hello", 19)},
        {"sub\\skip.log", "hello"},
    };
    for (const FileContent& file : original)
        scratch.data.Put(file.pszName, file.strContent);
    CProgramUnderTest program(pszProgram, scratch.run.Root());
    // b.txt is matched by both masks and must get its replacement once.
    int nResult = Search(program, scratch.Data(), "*.txt;b*");
    const std::vector<std::string> rows = program.Rows();

    struct Refusal
    {
        const char* pszFind;
        const char* pszReplace;
        const char* pszMessage;
    } refusals[] = {
        {"", "", "You have to enter a search string"},
        {"hello", "", "You have to enter a replace string"},
    };
    for (const Refusal& refusal : refusals)
    {
        ReplaceBoxText(program.Dialog(), IDC_FIND, refusal.pszFind);
        ReplaceBoxText(program.Dialog(), IDC_REPLACE_WITH, refusal.pszReplace);
        ClickControl(program.Dialog(), IDC_REPLACE);
        const std::string strMessage = AnswerMessageBox(program);
        if (strMessage != refusal.pszMessage)
            nResult = Fail("the refusal said \"" + strMessage + "\"");
        nResult |= ExpectContents(scratch, original, "a refusal");
    }

    struct Pass
    {
        const char* pszFind;
        const char* pszReplace;
        std::vector<FileContent> expected;
    } passes[] = {
        {"ab",
         "abab",
         {{"b.txt", "abab"},
          {"notes.txt", "Hello World\r\nsay hello  twice\r\n"},
          {"sub\\data.txt", std::string("hello\0HELLO\n\x1a hello", 19)}}},
        {"HELLO",
         "bye",
         {{"b.txt", "abab"},
          {"notes.txt", "bye World\r\nsay bye  twice\r\n"},
          {"sub\\data.txt", std::string("bye\0bye\n\x1a bye", 13)}}},
        {"  ", "_", {{"notes.txt", "bye World\r\nsay bye_twice\r\n"}}},
    };
    for (const Pass& pass : passes)
    {
        if (!Replace(program, pass.pszFind, pass.pszReplace))
            nResult = Fail(std::string("the pass replacing ") + pass.pszFind + " did not end");
        nResult |= ExpectContents(scratch, pass.expected, pass.pszFind);
        if (program.Rows() != rows || !program.IsEnabled(IDC_REPLACE))
            nResult = Fail("the list did not stay ready for another pass");
    }
    nResult |= ExpectContents(scratch, {{"sub\\skip.log", "hello"}}, "every pass");
    if (!scratch.run.Files().empty())
        nResult = Fail("a working file was left in the program's folder");
    if (!program.End(std::chrono::seconds(10)))
        nResult = Fail("Escape did not end the program");
    return nResult;
}

// Started from a folder that takes no new file, as from its own folder under Program Files or
// from a drive's root, the program still rewrites the files it lists. Here that folder is the
// Unix /proc, which refuses new files even to root, as whom the tests run.
int StartedInAFolderThatTakesNoFileTheProgramStillRewrites(const char* pszProgram)
{
    const CScenarioFolders scratch;
    scratch.data.Put("a.txt", "one two one\n");
    CProgramUnderTest program(pszProgram, "Z:\\proc\\");
    int nResult = Search(program, scratch.Data(), "*.txt");
    if (!Replace(program, "one", "three"))
        nResult = Fail("the pass in a folder that takes no file did not end");
    nResult |= ExpectContents(scratch, {{"a.txt", "three two three\r\n"}}, "a pass from /proc");
    if (!program.End(std::chrono::seconds(10)))
        nResult = Fail("Escape did not end the program");
    return nResult;
}

// A user at the keyboard reaches each box by its label's underlined letter and types there; a
// letter typed anywhere but in a box would be taken for a button's ("c" closes the dialog, and
// every path holds a few). Then Search and Replace by theirs: one press, one pass.
int KeyboardUserWorksTheDialogByItsUnderlinedLetters(const char* pszProgram)
{
    const CScenarioFolders scratch;
    scratch.data.Put("colours.txt", "colour\n");
    CProgramUnderTest program(pszProgram, scratch.run.Root());
    int nResult = 0;
    const struct
    {
        char chLetter;
        int nBox;
        std::string strText;
    } boxes[] = {{'D', IDC_DIRECTORY, scratch.Data()},
                 {'M', IDC_MASKS, "*.txt"},
                 {'F', IDC_FIND, "colour"},
                 {'E', IDC_REPLACE_WITH, "colour and color"}};
    for (const auto& box : boxes)
    {
        PressWithAlt(box.chLetter);
        if (!TypeOverBoxText(program.Dialog(), box.nBox, box.strText))
            return Fail(std::string("Alt+") + box.chLetter +
                        " and typing gave: " + program.Text(box.nBox));
    }
    PressWithAlt('A');
    if (!WaitUntil([&] { return program.Text(IDC_FILES_FOUND) == "Files found (1)"; },
                   std::chrono::seconds(30)))
        return Fail("Alt+A did not search");
    PressWithAlt('R');
    if (!WaitUntil([&] { return scratch.data.Get("colours.txt") != "colour\n"; },
                   std::chrono::seconds(30)) ||
        !WaitUntil([&] { return program.Text(IDC_STATUS) == "Ready"; }, std::chrono::seconds(30)))
        return Fail("Alt+R did not replace");
    nResult |= ExpectContents(scratch, {{"colours.txt", "colour and color\r\n"}}, "Alt+R");
    if (!program.End(std::chrono::seconds(10)))
        nResult = Fail("Escape did not end the program");
    return nResult;
}

// Files large enough that a pass lasts a few seconds, rewritten in name order.
class CLongPass
{
public:
    static constexpr int kFiles = 24;

    explicit CLongPass(const CScenarioFolders& scratch) : m_scratch(scratch)
    {
        for (int i = 0; i < 50000; ++i)
        {
            m_strOriginal += "some text with abc in it\n";
            m_strRewritten += "some text with X in it\r\n";
        }
        for (int i = 0; i < kFiles; ++i)
            scratch.data.Put(Name(i), m_strOriginal);
    }

    static std::string Name(int i) { return (i < 10 ? "f0" : "f") + std::to_string(i) + ".txt"; }

    // Polled by its size, without opening it: a file held open by a reader is not replaced.
    bool WaitUntilRewritten(int i) const
    {
        const std::string strPath = m_scratch.data.Root() + Name(i);
        return WaitUntil(
            [&] {
                WIN32_FILE_ATTRIBUTE_DATA data = {};
                return ::GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &data) &&
                       data.nFileSizeLow == m_strRewritten.size();
            },
            std::chrono::seconds(30));
    }

    // The number of files rewritten whole, at the front of the list; -1 unless every other
    // file is untouched and no other file was left beside them.
    int RewrittenFront() const
    {
        int nRewritten = 0;
        while (nRewritten < kFiles && m_scratch.data.Get(Name(nRewritten)) == m_strRewritten)
            ++nRewritten;
        for (int i = nRewritten; i < kFiles; ++i)
            if (m_scratch.data.Get(Name(i)) != m_strOriginal)
                return -1;
        if (m_scratch.data.Files().size() != kFiles || !m_scratch.run.Files().empty())
            return -1;
        return nRewritten;
    }

    enum class KillOutcome
    {
        EveryFileWhole,
        EveryFileWholeWithACopyBeside,
        OnePartWrittenBesideItsOldContent,
        ContentLost,
    };
    static constexpr const char* kOutcomeNames[] = {
        "every file whole, old or new",
        "every file whole, a copy of a file's content beside it",
        "one file part written, its whole old content beside it",
        "a file neither old nor new, nor its old content beside it",
    };

    // Each file's name must hold its whole old or its whole new content, or, for the file
    // being written into, a part-written content with its whole old content beside it under a
    // name that begins with its own.
    KillOutcome AfterAKill() const
    {
        const std::vector<std::string> files = m_scratch.data.Files();
        bool bPartWritten = false;
        for (int i = 0; i < kFiles; ++i)
        {
            const std::string strContent = m_scratch.data.Get(Name(i));
            if (strContent == m_strOriginal || strContent == m_strRewritten)
                continue;
            if (bPartWritten || std::find(files.begin(), files.end(), Name(i)) == files.end() ||
                !HasItsOldContentBeside(files, Name(i)))
                return KillOutcome::ContentLost;
            bPartWritten = true;
        }
        if (bPartWritten)
            return KillOutcome::OnePartWrittenBesideItsOldContent;
        return files.size() == kFiles ? KillOutcome::EveryFileWhole
                                      : KillOutcome::EveryFileWholeWithACopyBeside;
    }

private:
    bool HasItsOldContentBeside(const std::vector<std::string>& files,
                                const std::string& strName) const
    {
        const std::string strOld = ".~old";
        return std::any_of(files.begin(), files.end(), [&](const std::string& strFile) {
            return strFile.size() >= strName.size() + strOld.size() &&
                   strFile.compare(0, strName.size(), strName) == 0 &&
                   strFile.compare(strFile.size() - strOld.size(), strOld.size(), strOld) == 0 &&
                   m_scratch.data.Get(strFile) == m_strOriginal;
        });
    }

    const CScenarioFolders& m_scratch;
    std::string m_strOriginal;
    std::string m_strRewritten;
};

int CancelAndCloseLeaveWholeFiles(const char* pszProgram)
{
    const CScenarioFolders scratch;
    const CLongPass pass(scratch);
    CProgramUnderTest program(pszProgram, scratch.run.Root());
    int nResult = Search(program, scratch.Data(), "*.txt");

    ReplaceBoxText(program.Dialog(), IDC_FIND, "abc");
    ReplaceBoxText(program.Dialog(), IDC_REPLACE_WITH, "X");
    ClickControl(program.Dialog(), IDC_REPLACE);
    if (!pass.WaitUntilRewritten(0))
        return Fail("the pass did not start");
    ClickControl(program.Dialog(), IDC_CANCEL_REPLACE);
    if (!WaitUntil([&] { return program.Text(IDC_STATUS) == "Ready"; }, std::chrono::seconds(30)))
        nResult = Fail("the cancelled pass did not end");
    const int nCancelledAt = pass.RewrittenFront();
    std::printf("cancelled after %d of %d files\n", nCancelledAt, CLongPass::kFiles);
    if (nCancelledAt < 1 || nCancelledAt >= CLongPass::kFiles)
        nResult = Fail("the cancel did not leave whole files and untouched ones");

    // The strings are still in their boxes: the next pass goes on where the cancel stopped.
    ClickControl(program.Dialog(), IDC_REPLACE);
    if (!pass.WaitUntilRewritten(nCancelledAt))
        return Fail("the second pass did not start");
    if (!program.End(std::chrono::seconds(30)))
        nResult = Fail("Escape during a pass did not end the program");
    const int nClosedAt = pass.RewrittenFront();
    std::printf("closed after %d of %d files\n", nClosedAt, CLongPass::kFiles);
    if (nClosedAt <= nCancelledAt)
        nResult = Fail("closing during a pass did not leave whole files and untouched ones");
    return nResult;
}
// Killed in the middle of a pass, the program leaves every file whole, old or new, or the one
// being written into with its whole old content beside it, and no working file in its folder:
// the system removes that with the process. (A copy of a file's content may stay beside it,
// under a name that says whose it is.)
CLongPass::KillOutcome KillDuringAPass(const char* pszProgram, int& nResult)
{
    const CScenarioFolders scratch;
    const CLongPass pass(scratch);
    CProgramUnderTest program(pszProgram, scratch.run.Root());
    nResult = Search(program, scratch.Data(), "*.txt");
    if (!ReplaceBoxText(program.Dialog(), IDC_FIND, "abc") ||
        !ReplaceBoxText(program.Dialog(), IDC_REPLACE_WITH, "X"))
        throw std::runtime_error("the strings could not be typed");
    ClickControl(program.Dialog(), IDC_REPLACE);
    if (!pass.WaitUntilRewritten(0))
        throw std::runtime_error("the pass did not start");
    program.Kill();
    const CLongPass::KillOutcome outcome = pass.AfterAKill();
    std::printf("killed: %s\n", CLongPass::kOutcomeNames[static_cast<int>(outcome)]);
    if (outcome == CLongPass::KillOutcome::ContentLost)
        nResult = Fail("a killed pass lost a file's content");
    if (!scratch.run.Files().empty())
        nResult = Fail("a killed pass left its working file behind");
    return outcome;
}

int AKilledPassLeavesWholeFilesAndNoWorkingFile(const char* pszProgram)
{
    int nResult = 0;
    KillDuringAPass(pszProgram, nResult);
    return nResult;
}

// Kills nKills passes in a row and counts what each left.
int CountWhatKillsLeave(const char* pszProgram, int nKills)
{
    int nResult = 0;
    int counts[std::size(CLongPass::kOutcomeNames)] = {};
    for (int i = 0; i < nKills; ++i)
    {
        int nKillResult = 0;
        try
        {
            ++counts[static_cast<int>(KillDuringAPass(pszProgram, nKillResult))];
        }
        catch (const std::exception& error)
        {
            nKillResult = Fail(error.what());
        }
        nResult |= nKillResult;
    }
    for (size_t i = 0; i < std::size(counts); ++i)
        std::printf("%3d x %s\n", counts[i], CLongPass::kOutcomeNames[i]);
    return nResult;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[2], "--kills") == 0)
        return CountWhatKillsLeave(argv[1], std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[2], "--row-count-only") == 0)
        g_bReadRowTexts = false;
    else if (argc != 2)
    {
        std::printf("usage: e2e_driver <path of Tarvelo.exe> [--row-count-only | --kills <n>]\n");
        return 2;
    }
    int nResult = 0;
    for (int (*pfnScenario)(const char*) :
         {SearchListsMatchesInPathOrder, ReplaceRefusesThenRewritesEveryFile,
          StartedInAFolderThatTakesNoFileTheProgramStillRewrites,
          KeyboardUserWorksTheDialogByItsUnderlinedLetters, CancelAndCloseLeaveWholeFiles,
          AKilledPassLeavesWholeFilesAndNoWorkingFile})
    {
        try
        {
            nResult |= pfnScenario(argv[1]);
        }
        catch (const std::exception& error)
        {
            nResult = Fail(error.what());
        }
    }
    if (nResult == 0)
        std::printf("passed\n");
    return nResult;
}
