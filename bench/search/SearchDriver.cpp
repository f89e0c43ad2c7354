/*
 * Enters a search into the dialog's controls, starts it with a click that is either waited for or
 * posted, then polls the controls' texts to tell which stage it has reached. A found count other
 * than zero marks the end of the walk; "Ready" with the cancel button disabled marks the end of
 * the whole search. The timing functions read the clock between these states, so their figures
 * include any polling delay.
 */
#include "SearchDriver.h"

#include "resources/resource.h"
#include "tests/support/WaitUntil.h"

#include <windows.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

std::wstring TextNow(const CDialogUnderTest& dlg, int nID)
{
    // Starts empty, so a failed read gives an empty string; a text over 63 characters is cut.
    wchar_t szText[64] = L"";
    ::InternalGetWindowText(dlg.Control(nID), szText, 64);
    return szText;
}
} // namespace

std::wstring StatusNow(const CDialogUnderTest& dlg)
{
    return TextNow(dlg, IDC_STATUS);
}

std::wstring FoundNow(const CDialogUnderTest& dlg)
{
    return TextNow(dlg, IDC_FILES_FOUND);
}

bool IsReady(const CDialogUnderTest& dlg)
{
    return !dlg.IsEnabled(IDC_CANCEL_SEARCH) && StatusNow(dlg) == L"Ready";
}

bool IsWalking(const CDialogUnderTest& dlg)
{
    return StatusNow(dlg) == L"Searching..." && FoundNow(dlg) == L"Files found (0)";
}

void EnterSearch(const CDialogUnderTest& dlg, const std::string& strRoot, const char* pszMasks)
{
    dlg.SetText(IDC_DIRECTORY, strRoot);
    dlg.SetText(IDC_MASKS, pszMasks);
    dlg.SetCheck(IDC_SUBDIRS, true);
}

void StartSearch(const CDialogUnderTest& dlg, const std::string& strRoot, const char* pszMasks)
{
    EnterSearch(dlg, strRoot, pszMasks);
    dlg.Click(IDC_SEARCH);
}

void PostSearch(const CDialogUnderTest& dlg, const std::string& strRoot)
{
    EnterSearch(dlg, strRoot, "*.*");
    ::PostMessageA(dlg.Window(), WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dlg.Control(IDC_SEARCH)));
}

SearchTimes TimeSearch(const CDialogUnderTest& dlg, const std::string& strRoot,
                       const char* pszMasks)
{
    EnterSearch(dlg, strRoot, pszMasks);
    const auto start = Clock::now();
    dlg.Click(IDC_SEARCH);
    const auto clicked = Clock::now();
    // The masks must match at least one file, since a final count of zero looks like a walk still
    // running. On a repeated search this also relies on the click's handling having put the count
    // back to zero.
    WaitUntil([&] { return FoundNow(dlg) != L"Files found (0)"; }, std::chrono::minutes(10));
    const auto filling = Clock::now();
    WaitUntil([&] { return IsReady(dlg); }, std::chrono::minutes(10));
    const auto ready = Clock::now();
    return {Milliseconds(clicked - start).count(), Milliseconds(filling - clicked).count(),
            Milliseconds(ready - filling).count(), dlg.Text(IDC_FILES_FOUND)};
}

double TimeCancel(const CDialogUnderTest& dlg, const std::string& strRoot, double dDelayMs)
{
    // Posted, so that the delay runs from the post and not from the end of the click's handling.
    PostSearch(dlg, strRoot);
    ::Sleep(static_cast<DWORD>(dDelayMs));
    if (!IsWalking(dlg))
        return -1.0;
    const auto start = Clock::now();
    dlg.Click(IDC_CANCEL_SEARCH);
    WaitUntil([&] { return IsReady(dlg); }, std::chrono::minutes(10));
    return Milliseconds(Clock::now() - start).count();
}

double TimeClose(CDialogUnderTest& dlg, const std::string& strRoot, double dDelayMs)
{
    PostSearch(dlg, strRoot);
    ::Sleep(static_cast<DWORD>(dDelayMs));
    const auto start = Clock::now();
    if (!dlg.Close(std::chrono::minutes(10)))
        return -1.0;
    return Milliseconds(Clock::now() - start).count();
}
