// Times ScanDirectory against the floor of its own listings: the same listings (one "*" listing
// per folder and mask, the masks being matched in the program) that only count the files they
// see, made with the ANSI calls, where the walk reads them in UTF-16 (CFindListing). Trees are
// generated beside the program on first use, or in the folder named by the first argument.
#include "AllocationMeter.h"
#include "ProcessorTime.h"
#include "TreeGenerator.h"
#include "TreesFolder.h"

#include "files/FileInfoArray.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
const char* const kMasks[] = {"*.txt", "*.cpp"};
constexpr int kRounds = 5;

bool IsDotName(const char* pszName)
{
    return std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0;
}

int CountListings(const std::string& strFolder)
{
    int nCount = 0;
    WIN32_FIND_DATAA entry;
    const HANDLE hFind = FindFirstFileA((strFolder + "*").c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do
    {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++nCount;
        else if (!IsDotName(entry.cFileName))
            nCount += CountListings(strFolder + entry.cFileName + '\\');
    } while (FindNextFileA(hFind, &entry));
    FindClose(hFind);
    return nCount;
}

// Wall time is what the user waits; processor time of this process is far less disturbed
// by other work on a shared machine, so both are shown.
struct Measure
{
    double dWallMs;
    double dProcessorMs;
    int nRecords;
    std::size_t nPeakBytes;
};

template <class Work> Measure Time(Work work)
{
    CAllocationMeter::ResetPeak();
    const std::size_t nBefore = CAllocationMeter::Current();
    const double dProcessorStart = 1000.0 * ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    const int nRecords = work();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    return {elapsed.count(), 1000.0 * ProcessorSeconds() - dProcessorStart, nRecords,
            CAllocationMeter::Peak() - nBefore};
}

Measure Floor(const std::string& strRoot)
{
    return Time([&] {
        int nFiles = 0;
        for (size_t nMask = 0; nMask < std::size(kMasks); ++nMask)
            nFiles += CountListings(strRoot);
        return nFiles;
    });
}

// As the search does: one list, one walk per mask, path order.
Measure Scan(const std::string& strRoot)
{
    return Time([&] {
        CFileInfoArray arrFiles;
        const std::atomic<int> nCancel{0};
        for (const char* pszMask : kMasks)
            arrFiles.ScanDirectory(strRoot.c_str(), pszMask, TRUE, CFileInfoArray::ORDER_PATH_ASC,
                                   FALSE, &nCancel, nullptr);
        return static_cast<int>(arrFiles.GetSize());
    });
}

// Each record converts three time stamps; this is their cost alone, in microseconds.
double MicrosecondsPerTimeStamp()
{
    constexpr int kStamps = 300000;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER stamp{{now.dwLowDateTime, now.dwHighDateTime}};
    __time64_t tSum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStamps; ++i)
    {
        stamp.QuadPart -= 7777ULL * 10000000ULL; // about two hours back, across seasons
        tSum += CTime(FILETIME{stamp.LowPart, stamp.HighPart}).GetTime();
    }
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    return tSum != 0 ? elapsed.count() / kStamps : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string strTrees = TreesFolder(argc, argv);
    std::printf("masks %s;%s, best of %d rounds, times in ms, trees under %s\n", kMasks[0],
                kMasks[1], kRounds, strTrees.c_str());
    std::printf("%8s %8s | %9s %9s %6s | %9s %9s %6s | %9s %9s\n", "files", "records", "floor",
                "scan", "ratio", "floor cpu", "scan cpu", "ratio", "peak KiB", "B/record");
    for (int nFiles : {20000, 100000})
    {
        const std::string strRoot = strTrees + "files" + std::to_string(nFiles) + "\\";
        if (!CTreeGenerator(nFiles).Ensure(strRoot))
        {
            std::fprintf(stderr, "cannot generate %s\n", strRoot.c_str());
            return 1;
        }
        // Rounds interleave floor and walk so that a busy machine slows both alike; the
        // best of each figure is kept.
        double dFloorWall = 1e300, dFloorProcessor = 1e300, dScanWall = 1e300,
               dScanProcessor = 1e300;
        Measure scan = {};
        for (int round = 0; round < kRounds; ++round)
        {
            const Measure floor = Floor(strRoot);
            scan = Scan(strRoot);
            dFloorWall = std::min(dFloorWall, floor.dWallMs);
            dFloorProcessor = std::min(dFloorProcessor, floor.dProcessorMs);
            dScanWall = std::min(dScanWall, scan.dWallMs);
            dScanProcessor = std::min(dScanProcessor, scan.dProcessorMs);
        }
        std::printf("%8d %8d | %9.0f %9.0f %6.2f | %9.0f %9.0f %6.2f | %9zu %9zu\n", nFiles,
                    scan.nRecords, dFloorWall, dScanWall, dScanWall / dFloorWall, dFloorProcessor,
                    dScanProcessor, dScanProcessor / dFloorProcessor, scan.nPeakBytes / 1024,
                    scan.nRecords ? scan.nPeakBytes / static_cast<std::size_t>(scan.nRecords) : 0);
    }
    std::printf("time stamp conversion: %.3f us per stamp, three per record\n",
                MicrosecondsPerTimeStamp());
    return 0;
}
