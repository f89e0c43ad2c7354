// Searches a generated tree of a million files (10,000 folders of 100) in the real dialog and
// shows each figure beside the floor measured in the same run, listing the tree once: the
// search of "*.*" from the click on "Se&arch" to "Ready", first on a new dialog and repeated
// on it (whose million rows go meanwhile); the longest time the dialog's thread leaves a
// message unanswered during each; "Cancel &search" and closing the dialog halfway through the
// walk of a search that replaces a million rows; and the memory each file costs: the process's
// peak working set, and the records' own bytes (operator new, so Wine's list view is not in
// them). It takes minutes, so it runs by hand:
//   scripts/wine-run <build>/bench/million/bench_million.exe [trees folder [files]]
// A smaller file count suits the i686 build under qemu, whose memory figures it is for.
#include "AllocationMeter.h"
#include "SearchDriver.h"
#include "SilenceMeter.h"
#include "TreeGenerator.h"
#include "TreeListing.h"
#include "TreesFolder.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFiles = 1000000;
constexpr int kFilesPerFolder = 100;

double FloorMs(const std::string& strRoot, TreeCount& tree)
{
    const auto start = Clock::now();
    tree = TreeCount();
    ListAll(strRoot, tree);
    return Milliseconds(Clock::now() - start).count();
}

double PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0.0;
    return static_cast<double>(counters.PeakWorkingSetSize);
}

// One search to "Ready" with what it cost beside its time.
struct Measured
{
    SearchTimes times;
    double dSilenceMs;
    double dPeakWorkingSet; // of the process so far
    double dRecordBytes;    // held through operator new after "Ready", less what was before
    double dRecordPeak;     // the most held meanwhile, less what was before
};

Measured MeasureSearch(const CDialogUnderTest& dlg, const std::string& strRoot,
                       std::size_t nBaseBytes)
{
    CAllocationMeter::ResetPeak();
    Measured measured = {};
    {
        CSilenceMeter silence(dlg.Window());
        measured.times = TimeSearch(dlg, strRoot, "*.*");
        measured.dSilenceMs = silence.LongestMs();
    }
    measured.dPeakWorkingSet = PeakWorkingSet();
    measured.dRecordBytes = static_cast<double>(CAllocationMeter::Current() - nBaseBytes);
    measured.dRecordPeak = static_cast<double>(CAllocationMeter::Peak() - nBaseBytes);
    return measured;
}

void PrintSearch(const char* pszName, const Measured& measured, double dFloorMs, int nFiles)
{
    const double dTotal = measured.times.Total();
    std::printf("%-26s %9.0f %6.2f %9.0f %9.0f %9.0f %11.0f %11.0f\n", pszName, dTotal,
                dTotal / dFloorMs, measured.times.dFillMs, measured.dSilenceMs,
                measured.dPeakWorkingSet / nFiles, measured.dRecordBytes / nFiles,
                measured.dRecordPeak / nFiles);
}

// A cancel or a close, with the longest silence from its search's click to its end.
void PrintStop(const char* pszName, double dStopMs, double dSilenceMs)
{
    if (dStopMs < 0)
        std::printf("%-26s did not take effect within ten minutes of its command\n", pszName);
    else
        std::printf("%-26s %9.0f ms, longest silence %.0f ms\n", pszName, dStopMs, dSilenceMs);
}
} // namespace

int main(int argc, char** argv)
{
    const std::string strTrees = TreesFolder(argc, argv);
    const int nFiles = argc > 2 ? std::atoi(argv[2]) : kFiles;
    const std::string strRoot =
        strTrees + "files" + std::to_string(nFiles) + "x" + std::to_string(kFilesPerFolder) + "\\";
    const auto generating = Clock::now();
    if (nFiles <= 0 || !CTreeGenerator(nFiles, kFilesPerFolder).Ensure(strRoot))
    {
        std::fprintf(stderr, "cannot generate %s\n", strRoot.c_str());
        return 1;
    }
    std::printf("tree %s ready in %.0f s\n", strRoot.c_str(),
                Milliseconds(Clock::now() - generating).count() / 1000);

    TreeCount tree;
    // Listed twice, so that the first listing warms the caches as a search before it would.
    double dFloorMs = FloorMs(strRoot, tree);
    dFloorMs = std::min(dFloorMs, FloorMs(strRoot, tree));
    std::printf("%d files in %d folders; floor (one \"*\" listing of each folder) %.0f ms\n",
                tree.nFiles, tree.nFolders, dFloorMs);

    const std::size_t nBaseBytes = CAllocationMeter::Current();
    CDialogUnderTest dlg;
    const Measured first = MeasureSearch(dlg, strRoot, nBaseBytes);
    const Measured again = MeasureSearch(dlg, strRoot, nBaseBytes);
    std::printf("\n%-26s %9s %6s %9s %9s %9s %11s %11s\n", "search of *.*", "to Ready", "ratio",
                "fill", "silence", "peak WS/f", "records/f", "rec peak/f");
    PrintSearch("first on a new dialog", first, dFloorMs, tree.nFiles);
    PrintSearch("again on the same dialog", again, dFloorMs, tree.nFiles);
    std::printf("(times in ms; memory in bytes per file; the count shown: %s)\n",
                again.times.strFound.c_str());

    // Halfway through the walk of a search that follows one of a million rows.
    const double dHalfWalkMs = 0.5 * first.times.dWalkMs;
    std::printf("\n");
    {
        CSilenceMeter silence(dlg.Window());
        const double dCancelMs = TimeCancel(dlg, strRoot, dHalfWalkMs);
        PrintStop("cancel at half the walk", dCancelMs, silence.LongestMs());
    }
    TimeSearch(dlg, strRoot, "*.*");
    {
        CSilenceMeter silence(dlg.Window());
        const double dCloseMs = TimeClose(dlg, strRoot, dHalfWalkMs);
        PrintStop("close at half the walk", dCloseMs, silence.LongestMs());
    }
    std::printf("\ni686 holds 4 GiB: %.0f files at the peak working set a file of the first "
                "search, %.0f at its records alone\n",
                4294967296.0 * tree.nFiles / first.dPeakWorkingSet,
                4294967296.0 * tree.nFiles / std::max(first.dRecordBytes, 1.0));
    std::fflush(stdout);
    return 0;
}
