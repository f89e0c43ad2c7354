// ReplaceInFile against its floor, one bare CopyFileA of the same file, under Wine.
// Usage: bench_replace_file.exe <folder>; the corpus files are written there on first use,
// and the folder is the current directory so that the working file lands on the same disk.
#include "BenchCorpus.h"
#include "files/FilePath.h"
#include "replace/FileRewriter.h"
#include "replace/SystemTextForms.h"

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

struct Contender
{
    const char* pszWhat;
    std::function<bool()> run;
    double dBest = 1e9;
};

// Best of five rounds each, taking turns, so that a burst of load on this shared machine falls
// on all of them. The floors: a copy to a new file; a copy over an old copy, which like the
// pass (and like copying straight over the target) has the system free the blocks of the
// content it replaces; and the pass's own file steps with the scan left out.
void Compare(const char* pszLabel, const char* pszFile, const char* pszFind, const char* pszReplace)
{
    const std::atomic<bool> bCancel{false};
    char szFullPath[MAX_PATH];
    if (GetFullPathNameA(pszFile, MAX_PATH, szFullPath, nullptr) == 0)
        return;
    // Wine's ReplaceFileA takes full paths only.
    const std::string strFullPath = szFullPath;
    const std::string strNextToFile = strFullPath + ".~new";
    const auto Copy = [pszFile] { return CopyFileA(pszFile, "copy.bin", FALSE) != FALSE; };
    Contender contenders[] = {
        {"CopyFileA to a new file", Copy},
        {"CopyFileA over an old copy", Copy},
        {"The pass's file steps, no scan",
         [&] {
             return CopyFileA(pszFile, "working.bin", TRUE) &&
                    CopyFileA("working.bin", strNextToFile.c_str(), TRUE) &&
                    ReplaceFileA(strFullPath.c_str(), strNextToFile.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) &&
                    DeleteFileA("working.bin");
         }},
        // Each round is a pass of its own: a pass rewrites a file once, and the floors put new
        // files in its place between the rounds, which may reuse the index of one it knows.
        {"ReplaceInFile",
         [&] {
             return CFileRewriter(bCancel).ReplaceInFile(FilePath::Widened(pszFile).c_str(),
                                                         SystemTextForms(pszFind, pszReplace));
         }},
    };
    for (int nRound = 0; nRound < 5; ++nRound)
    {
        for (Contender& contender : contenders)
        {
            const double dSeconds = Time(contender.run);
            if (dSeconds < 0)
            {
                std::fprintf(stderr, "%s failed on %s\n", contender.pszWhat, pszFile);
                return;
            }
            contender.dBest = std::min(contender.dBest, dSeconds);
        }
        DeleteFileA("copy.bin");
    }
    for (const Contender& contender : contenders)
    {
        std::printf("%-58s %8.3f s %6.2fx new-file copy %6.2fx copy over old %6.2fx steps\n",
                    (std::string(contender.pszWhat) + " (Wine), " + pszLabel).c_str(),
                    contender.dBest, contender.dBest / contenders[0].dBest,
                    contender.dBest / contenders[1].dBest, contender.dBest / contenders[2].dBest);
    }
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
