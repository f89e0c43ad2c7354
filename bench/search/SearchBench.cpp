// Times a search of a generated 100,000-file tree in the real dialog, from the click on
// "Se&arch" to "Ready", next to the floor of the walk: listing every folder of the tree once
// and counting its files, the least any search of "*.*" has to do. Then checks how soon
// "Cancel &search" and closing the dialog take effect at moments spread over the walk.
//   scripts/wine-run <build>/bench/search/bench_search.exe [trees folder]
#include "tests/support/DialogUnderTest.h"
#include "tests/support/WaitUntil.h"
#include "TreeGenerator.h"
#include "TreesFolder.h"

#include "resources/resource.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFiles = 100000;
constexpr int kRounds = 3;

int ListAll(const std::string& strFolder)
{
    int nFiles = 0;
    WIN32_FIND_DATAA entry;
    const HANDLE hFind = ::FindFirstFileA((strFolder + "*").c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++nFiles;
        else if (std::strcmp(entry.cFileName, ".") != 0 && std::strcmp(entry.cFileName, "..") != 0)
            nFiles += ListAll(strFolder + entry.cFileName + '\\');
    } while (::FindNextFileA(hFind, &entry));
    ::FindClose(hFind);
    return nFiles;
}

// A control's text as last set, read without a message, so that polling neither waits for
// nor disturbs the busy dialog thread.
std::wstring TextNow(const CDialogUnderTest& dlg, int nID)
{
    wchar_t szText[64] = L"";
    ::InternalGetWindowText(dlg.Control(nID), szText, 64);
    return szText;
}

std::wstring StatusNow(const CDialogUnderTest& dlg)
{
    return TextNow(dlg, IDC_STATUS);
}

// The count is shown as the walk's completion arrives, just before the list is filled.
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

struct SearchTimes
{
    double dWalkMs;
    double dFillMs;
    std::string strFound;
};

void StartSearch(const CDialogUnderTest& dlg, const std::string& strRoot)
{
    dlg.SetText(IDC_DIRECTORY, strRoot);
    dlg.SetText(IDC_MASKS, "*.*");
    dlg.SetCheck(IDC_SUBDIRS, true);
    dlg.Click(IDC_SEARCH);
}

SearchTimes TimeSearch(const CDialogUnderTest& dlg, const std::string& strRoot)
{
    const auto start = Clock::now();
    StartSearch(dlg, strRoot);
    WaitUntil([&] { return FoundNow(dlg) != L"Files found (0)"; }, std::chrono::minutes(10));
    const auto filling = Clock::now();
    WaitUntil([&] { return IsReady(dlg); }, std::chrono::minutes(10));
    const auto ready = Clock::now();
    return {Milliseconds(filling - start).count(), Milliseconds(ready - filling).count(),
            dlg.Text(IDC_FILES_FOUND)};
}

// Time from the click on "Cancel &search" to "Ready", the click coming after dDelayMs.
double TimeCancel(const CDialogUnderTest& dlg, const std::string& strRoot, double dDelayMs)
{
    StartSearch(dlg, strRoot);
    ::Sleep(static_cast<DWORD>(dDelayMs));
    if (!IsWalking(dlg))
        return -1.0;
    const auto start = Clock::now();
    dlg.Click(IDC_CANCEL_SEARCH);
    WaitUntil([&] { return IsReady(dlg); }, std::chrono::minutes(1));
    return Milliseconds(Clock::now() - start).count();
}

// Time from the close command to the end of the dialog, sent after dDelayMs of searching.
double TimeClose(const std::string& strRoot, double dDelayMs)
{
    CDialogUnderTest dlg;
    StartSearch(dlg, strRoot);
    ::Sleep(static_cast<DWORD>(dDelayMs));
    const auto start = Clock::now();
    if (!dlg.Close(std::chrono::minutes(1)))
        return -1.0;
    return Milliseconds(Clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv)
{
    const std::string strTrees = TreesFolder(argc, argv);
    const std::string strRoot = strTrees + "files" + std::to_string(kFiles) + "\\";
    if (!CTreeGenerator(kFiles).Ensure(strRoot))
    {
        std::fprintf(stderr, "cannot generate %s\n", strRoot.c_str());
        return 1;
    }
    std::printf("search of %s, masks *.*, best of %d rounds, times in ms\n", strRoot.c_str(),
                kRounds);

    CDialogUnderTest dlg;
    double dFloor = 1e300, dWalk = 1e300, dFill = 1e300, dTotal = 1e300;
    SearchTimes times = {};
    int nListed = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        // Floor and search interleave so that a busy machine slows both alike.
        const auto start = Clock::now();
        nListed = ListAll(strRoot);
        dFloor = std::min(dFloor, Milliseconds(Clock::now() - start).count());
        times = TimeSearch(dlg, strRoot);
        dWalk = std::min(dWalk, times.dWalkMs);
        dFill = std::min(dFill, times.dFillMs);
        dTotal = std::min(dTotal, times.dWalkMs + times.dFillMs);
    }
    std::printf("%-28s %9s %9s %9s %9s %9s\n", "files (floor / dialog)", "floor", "walk", "fill",
                "to Ready", "ratio");
    std::printf("%9d / %-16s %9.0f %9.0f %9.0f %9.0f %9.2f\n", nListed, times.strFound.c_str(),
                dFloor, dWalk, dFill, dTotal, dTotal / dFloor);

    double dWorstCancel = 0.0;
    for (double dShare : {0.05, 0.25, 0.5, 0.75, 0.95})
    {
        const double dCancel = TimeCancel(dlg, strRoot, dShare * dWalk);
        std::printf("cancel at %3.0f%% of the walk: %s%.0f ms to Ready\n", dShare * 100,
                    dCancel < 0 ? "(walk already over) " : "", std::max(dCancel, 0.0));
        dWorstCancel = std::max(dWorstCancel, dCancel);
    }
    const double dClose = TimeClose(strRoot, 0.5 * dWalk);
    std::printf("close at 50%% of the walk: %.0f ms until the dialog has ended\n", dClose);
    std::printf("worst cancel %.0f ms\n", dWorstCancel);
    return 0;
}
