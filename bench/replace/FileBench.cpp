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
#include <vector>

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

// Copies what remains of hFrom from its start over hTo from its start.
bool CopyThrough(HANDLE hFrom, HANDLE hTo)
{
    const LARGE_INTEGER start = {};
    if (!SetFilePointerEx(hFrom, start, nullptr, FILE_BEGIN) ||
        !SetFilePointerEx(hTo, start, nullptr, FILE_BEGIN))
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;)
    {
        DWORD dwRead = 0;
        if (!ReadFile(hFrom, buffer.data(), static_cast<DWORD>(buffer.size()), &dwRead, nullptr))
            return false;
        if (dwRead == 0)
            return SetEndOfFile(hTo) != FALSE;
        DWORD dwWritten = 0;
        if (!WriteFile(hTo, buffer.data(), dwRead, &dwWritten, nullptr) || dwWritten != dwRead)
            return false;
    }
}

// The file steps of a pass that writes into the file, as every pass under Wine does, with the
// scan left out: the working file, the flushed copy of the old content, the write into the
// file and its flush, the deletions.
bool WriteIntoSteps(const char* pszFile)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE hFile = CreateFileA(pszFile, GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    const HANDLE hWorking =
        CreateFileA("working.bin", GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    const HANDLE hOld = CreateFileA("old.bin", GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool bDone = hFile != INVALID_HANDLE_VALUE && hWorking != INVALID_HANDLE_VALUE &&
                       hOld != INVALID_HANDLE_VALUE && CopyThrough(hFile, hWorking) &&
                       CopyThrough(hFile, hOld) && FlushFileBuffers(hOld) &&
                       CopyThrough(hWorking, hFile) && FlushFileBuffers(hFile);
    for (const HANDLE hOpen : {hFile, hWorking, hOld})
        if (hOpen != INVALID_HANDLE_VALUE)
            CloseHandle(hOpen);
    return DeleteFileA("old.bin") && bDone;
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
    const auto Copy = [pszFile] { return CopyFileA(pszFile, "copy.bin", FALSE) != FALSE; };
    Contender contenders[] = {
        {"CopyFileA to a new file", Copy},
        {"CopyFileA over an old copy", Copy},
        {"The pass's file steps, no scan", [pszFile] { return WriteIntoSteps(pszFile); }},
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
