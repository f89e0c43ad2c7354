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

// Best of three runs, in seconds; -1 when a run failed.
double BestOfThree(const std::function<bool()>& run)
{
    double dBest = 1e9;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!run())
            return -1;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        dBest = std::min(dBest, elapsed.count());
    }
    return dBest;
}

void Compare(const char* pszLabel, const char* pszFile, const char* pszFind, const char* pszReplace)
{
    const std::atomic<bool> bCancel{false};
    CFileRewriter rewriter(bCancel);
    const double dCopy = BestOfThree(
        [&] { return CopyFileA(pszFile, "copy.bin", FALSE) && DeleteFileA("copy.bin"); });
    const double dReplace =
        BestOfThree([&] { return rewriter.ReplaceInFile(pszFile, pszFind, pszReplace); });
    std::printf("%-44s %8.3f s\n", (std::string("CopyFileA (Wine), ") + pszLabel).c_str(), dCopy);
    std::printf("%-44s %8.3f s %8.2fx CopyFileA\n",
                (std::string("ReplaceInFile (Wine), ") + pszLabel).c_str(), dReplace,
                dReplace / dCopy);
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
