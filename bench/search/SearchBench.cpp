// Times searches of a generated 100,000-file tree in the real dialog, from the click on
// "Se&arch" to "Ready", next to the floor of the walk: listing every folder of the tree once
// and counting its files, the least any search of "*.*" has to do. For the masks "*.*",
// "*.txt;*.cpp" and "*.txt;*.cpp;*.h" it shows the first search of a new dialog and a search
// repeated on it (whose rows go first), each the best of its rounds, where the time goes, and
// how many listings each search opened per folder. The very first search of the program is shown on
// its own: Wine's list view fills its first rows in fresh memory, far slower than later ones. Then
// checks how soon "Cancel &search" and closing the dialog take effect at moments spread over the
// walk.
//   scripts/wine-run <build>/bench/search/bench_search.exe [trees folder]
#include "ListingCounter.h"
#include "SearchDriver.h"
#include "TreeGenerator.h"
#include "TreeListing.h"
#include "TreesFolder.h"

#include "files/FileInfoArray.h"
#include "files/MergeEqualPaths.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFiles = 100000;
constexpr int kRounds = 3;

// The search's own work without the dialog: the walk with its records, then the merge.
struct ScanTimes
{
    double dScanMs;
    double dMergeMs;
};

ScanTimes TimeScan(const std::string& strRoot, const std::vector<CString>& arrMasks)
{
    CFileInfoArray arrFiles;
    const auto start = Clock::now();
    arrFiles.ScanDirectoryForMasks(strRoot.c_str(), arrMasks, TRUE, CFileInfoArray::ORDER_PATH_ASC,
                                   FALSE, nullptr, nullptr);
    const auto scanned = Clock::now();
    MergeEqualPaths(arrFiles);
    return {Milliseconds(scanned - start).count(), Milliseconds(Clock::now() - scanned).count()};
}

struct MaskSet
{
    const char* pszMasks;
    std::vector<CString> arrMasks;
};

// The round that reached "Ready" soonest, with its own columns.
void KeepBest(SearchTimes& best, const SearchTimes& times)
{
    if (best.strFound.empty() || times.Total() < best.Total())
        best = times;
}

void PrintRow(const char* pszName, const SearchTimes& times, double dFloor,
              double dListingsPerFolder)
{
    const double dTotal = times.Total();
    std::printf("%-22s %7.0f %7.0f %7.0f %9.0f %7.2f %9.2f   %s\n", pszName, times.dClickMs,
                times.dWalkMs, times.dFillMs, dTotal, dTotal / dFloor, dListingsPerFolder,
                times.strFound.c_str());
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
    CListingCounter listings;
    if (!listings.IsCounting())
        std::printf("(listings cannot be counted in this build)\n");
    std::printf("search of %s, best of %d rounds, times in ms\n", strRoot.c_str(), kRounds);

    const MaskSet maskSets[] = {{"*.*", {"*.*"}},
                                {"*.txt;*.cpp", {"*.txt", "*.cpp"}},
                                {"*.txt;*.cpp;*.h", {"*.txt", "*.cpp", "*.h"}}};
    double dWalkOfAll = 0.0;
    bool bProgramHasSearched = false;
    for (const MaskSet& masks : maskSets)
    {
        TreeCount tree;
        double dFloor = 1e300, dScan = 1e300, dMerge = 1e300;
        SearchTimes firstOfProgram = {}, first = {}, again = {};
        double dListingsPerFolder = 0.0;
        for (int round = 0; round < kRounds; ++round)
        {
            // Floor and searches interleave so that a busy machine slows them alike.
            const auto start = Clock::now();
            tree = TreeCount();
            ListAll(strRoot, tree);
            dFloor = std::min(dFloor, Milliseconds(Clock::now() - start).count());
            const ScanTimes scan = TimeScan(strRoot, masks.arrMasks);
            dScan = std::min(dScan, scan.dScanMs);
            dMerge = std::min(dMerge, scan.dMergeMs);
            // A new dialog each round: its first search starts from an empty list, the
            // second first removes the rows of the first.
            CDialogUnderTest dlg;
            listings.Reset();
            const SearchTimes firstOfDialog = TimeSearch(dlg, strRoot, masks.pszMasks);
            if (!bProgramHasSearched)
                firstOfProgram = firstOfDialog;
            bProgramHasSearched = true;
            KeepBest(first, firstOfDialog);
            dListingsPerFolder = static_cast<double>(listings.Count()) / tree.nFolders;
            KeepBest(again, TimeSearch(dlg, strRoot, masks.pszMasks));
        }
        if (masks.arrMasks.size() == 1)
            dWalkOfAll = again.dWalkMs;
        std::printf("\nmasks %s: %d files in %d folders; floor (one \"*\" listing of each "
                    "folder) %.0f, the scan alone %.0f, its merge %.0f\n",
                    masks.pszMasks, tree.nFiles, tree.nFolders, dFloor, dScan, dMerge);
        std::printf("%-22s %7s %7s %7s %9s %7s %9s   %s\n", "search", "click", "walk", "fill",
                    "to Ready", "ratio", "listings", "count shown");
        if (!firstOfProgram.strFound.empty())
            PrintRow("first of the program", firstOfProgram, dFloor, dListingsPerFolder);
        PrintRow("first on a new dialog", first, dFloor, dListingsPerFolder);
        PrintRow("again (rows removed)", again, dFloor, dListingsPerFolder);
    }

    std::printf("\n");
    CDialogUnderTest dlg;
    double dWorstCancel = 0.0;
    for (double dShare : {0.05, 0.25, 0.5, 0.75, 0.95})
    {
        const double dCancel = TimeCancel(dlg, strRoot, dShare * dWalkOfAll);
        std::printf("cancel at %3.0f%% of the walk: %s%.0f ms to Ready\n", dShare * 100,
                    dCancel < 0 ? "(walk already over) " : "", std::max(dCancel, 0.0));
        dWorstCancel = std::max(dWorstCancel, dCancel);
    }
    CDialogUnderTest dlgClosing;
    const double dClose = TimeClose(dlgClosing, strRoot, 0.5 * dWalkOfAll);
    std::printf("close at 50%% of the walk: %.0f ms until the dialog has ended\n", dClose);
    std::printf("worst cancel %.0f ms\n", dWorstCancel);
    return 0;
}
