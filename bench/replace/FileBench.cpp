// ReplaceInFile against its floor, one bare CopyFileA of the same file, under Wine.
// Usage: bench_replace_file.exe <folder>; the corpus files are written there on first use,
// and the folder is the current directory so that the working file lands on the same disk.
#include "BenchCorpus.h"
#include "replace/FileRewriter.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>

namespace
{
bool EnsureFile(const char* pszName, const std::function<std::string()>& makeContent)
{
    if (GetFileAttributesA(pszName) != INVALID_FILE_ATTRIBUTES)
        return true;
    std::ofstream file(pszName, std::ios::binary);
    file << makeContent();
    return static_cast<bool>(file.flush());
}

// Seconds that one call of run takes; -1 when it failed.
double Time(const std::function<bool()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    if (!run())
        return -1;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Best of five rounds each, taking turns, so that a burst of load on this shared machine falls
// on all of them. There are two floors: a copy to a new file, and a copy over an old copy,
// which like the pass (and like copying straight over the target) has the system free the
// blocks of the content it replaces.
void Compare(const char* pszLabel, const char* pszFile, const char* pszFind, const char* pszReplace)
{
    const std::atomic<bool> bCancel{false};
    CFileRewriter rewriter(bCancel);
    double dNewCopy = 1e9;
    double dOverCopy = 1e9;
    double dReplace = 1e9;
    for (int nRound = 0; nRound < 5; ++nRound)
    {
        const auto Copy = [pszFile] { return CopyFileA(pszFile, "copy.bin", FALSE) != FALSE; };
        const double dThisNewCopy = Time(Copy);
        const double dThisOverCopy = Time(Copy);
        const double dThisReplace =
            Time([&] { return rewriter.ReplaceInFile(pszFile, pszFind, pszReplace); });
        if (dThisNewCopy < 0 || dThisOverCopy < 0 || dThisReplace < 0 || !DeleteFileA("copy.bin"))
        {
            std::fprintf(stderr, "a run failed on %s\n", pszFile);
            return;
        }
        dNewCopy = std::min(dNewCopy, dThisNewCopy);
        dOverCopy = std::min(dOverCopy, dThisOverCopy);
        dReplace = std::min(dReplace, dThisReplace);
    }
    const auto Line = [pszLabel](const char* pszWhat, double dSeconds) {
        std::printf("%-54s %8.3f s", (std::string(pszWhat) + ", " + pszLabel).c_str(), dSeconds);
    };
    Line("CopyFileA to a new file (Wine)", dNewCopy);
    std::printf("\n");
    Line("CopyFileA over an old copy (Wine)", dOverCopy);
    std::printf("\n");
    Line("ReplaceInFile (Wine)", dReplace);
    std::printf(" %6.2fx new-file copy %6.2fx copy over old\n", dReplace / dNewCopy,
                dReplace / dOverCopy);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !SetCurrentDirectoryA(argv[1]))
    {
        std::fprintf(stderr, "usage: bench_replace_file <existing folder>\n");
        return 2;
    }
    if (!EnsureFile("sparse.txt", [] { return BenchCorpus::SparseText(BenchCorpus::kSize); }) ||
        !EnsureFile("run-of-a.txt", [] { return BenchCorpus::RunOfA(BenchCorpus::kSize); }))
    {
        std::fprintf(stderr, "cannot write the corpus\n");
        return 1;
    }
    Compare("sparse text", "sparse.txt", BenchCorpus::kSparseFind, BenchCorpus::kSparseReplace);
    Compare("a^9b in a run of a", "run-of-a.txt", BenchCorpus::kBacktrackFind,
            BenchCorpus::kBacktrackReplace);
    return 0;
}
