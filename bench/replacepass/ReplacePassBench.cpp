// A whole replace pass over the generated 20,000-file tree, from the click on Replace until
// the dialog reads "Ready" again, against its floor: a loop making the same file-system calls
// per file as the pass (open for the file's identity and real path, open, create the working file,
// read and write, create the copy beside the file and fill it through its handle, open again to see
// the file unchanged, put it in place, its new identity, delete the working file) with no scan and
// no dialog; and the same loop with the calls the pass made before it knew files by their identity.
// Rounds alternate, so that all sides meet the same machine load.
//   bench_replacepass.exe <folder> [rounds]
// The tree is generated in the folder on first use and each of its files is given some text;
// the folder is the current directory, so that the working file lands on the same disk.
#include "ProcessorTime.h"
#include "TreeGenerator.h"

#include "replace/NumberedFileName.h"
#include "resources/resource.h"
#include "tests/support/DialogUnderTest.h"
#include "tests/support/WaitUntil.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int kFiles = 20000;
constexpr const char* kFind = "needle";
// As long as the string it replaces, so that every round rewrites the same bytes.
constexpr const char* kReplace = "NEEDLE";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string FileText()
{
    std::string strText;
    for (int nLine = 0; nLine < 12; ++nLine)
        strText += nLine % 5 == 0 ? "a needle in a line of hay, found and put back\r\n"
                                  : "a line of hay with nothing in it at all, as most are\r\n";
    return strText;
}

// The generator leaves its files empty; each gets the text once.
bool GiveFilesText(const std::vector<std::string>& paths)
{
    const std::string strText = FileText();
    for (const std::string& strPath : paths)
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (!GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &data))
            return false;
        if (data.nFileSizeLow != 0)
            continue;
        std::ofstream file(strPath, std::ios::binary);
        if (!(file << strText).flush())
            return false;
    }
    return true;
}

bool CopyThrough(HANDLE hFrom, HANDLE hTo, std::vector<char>& buffer)
{
    for (;;)
    {
        DWORD dwRead = 0;
        if (!ReadFile(hFrom, buffer.data(), static_cast<DWORD>(buffer.size()), &dwRead, nullptr))
            return false;
        if (dwRead == 0)
            return true;
        DWORD dwWritten = 0;
        if (!WriteFile(hTo, buffer.data(), dwRead, &dwWritten, nullptr) || dwWritten != dwRead)
            return false;
    }
}

// The floor makes the pass's calls, or, to show what knowing each file by its identity costs,
// those it made before: the attributes by path, and the move over the file.
enum class FloorCalls
{
    Identity,
    ByPathOnly,
};

// An open of the file for its size and last write time, as the pass sees that the file is
// unchanged since its scan.
bool SeeUnchanged(const std::string& strPath)
{
    const HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    FILETIME ftWritten;
    const bool bKnown =
        GetFileSizeEx(hFile, &size) && GetFileTime(hFile, nullptr, nullptr, &ftWritten);
    CloseHandle(hFile);
    return bKnown;
}

// An open of the file for its volume and index, and its real path where pstrPlace is given.
bool Examine(const std::string& strPath, std::string* pstrPlace)
{
    const HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    char szFinal[MAX_PATH];
    bool bKnown = GetFileInformationByHandle(hFile, &information) != FALSE;
    if (bKnown && pstrPlace != nullptr)
    {
        const DWORD dwLength = GetFinalPathNameByHandleA(hFile, szFinal, MAX_PATH, VOLUME_NAME_DOS);
        bKnown = dwLength > 4 && dwLength < MAX_PATH;
        if (bKnown)
            *pstrPlace = szFinal + 4; // after "\\?\"
    }
    CloseHandle(hFile);
    return bKnown;
}

// The pass's calls for one file, in its order, with the bytes carried unchanged.
bool RewriteWithoutScan(const std::string& strPath, std::vector<char>& buffer, FloorCalls calls)
{
    const bool bIdentity = calls == FloorCalls::Identity;
    std::string strPlace = strPath;
    if (bIdentity ? !Examine(strPath, &strPlace)
                  : GetFileAttributesA(strPath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    const HANDLE hInput = CreateFileA(strPath.c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    const HANDLE hWorking = CreateFileA("temp.txt", GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool bWritten = hInput != INVALID_HANDLE_VALUE && hWorking != INVALID_HANDLE_VALUE &&
                          CopyThrough(hInput, hWorking, buffer);
    CloseHandle(hInput);
    CloseHandle(hWorking);
    const std::string strCopy = bIdentity ? strPlace + ".~new" : strPath + "~1";
    const HANDLE hCopy = CreateFileA(strCopy.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool bCopyMade = hCopy != INVALID_HANDLE_VALUE;
    bool bCopied = bWritten && bCopyMade;
    if (bIdentity)
    {
        // Written through the handle that took the name.
        const HANDLE hFrom = CreateFileA("temp.txt", GENERIC_READ, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        bCopied = bCopied && hFrom != INVALID_HANDLE_VALUE && CopyThrough(hFrom, hCopy, buffer);
        CloseHandle(hFrom);
        CloseHandle(hCopy);
    }
    else
    {
        CloseHandle(hCopy);
        bCopied = bCopied && CopyFileA("temp.txt", strCopy.c_str(), FALSE);
    }
    bCopied = bCopied && SetFileAttributesA(strCopy.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    const bool bInPlace =
        bCopied &&
        (bIdentity ? SeeUnchanged(strPlace) &&
                         ReplaceFileA(strPlace.c_str(), strCopy.c_str(), nullptr,
                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) &&
                         Examine(strPlace, nullptr)
                   : MoveFileExA(strCopy.c_str(), strPath.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    DeleteFileA("temp.txt");
    if (bCopyMade && !bInPlace)
        DeleteFileA(strCopy.c_str());
    return bInPlace;
}

// A run cut short (by the time-out of scripts/wine-run, say) leaves its working file in the
// folder and a copy beside the file it was rewriting. The floor takes the first name of each
// series and would fail on that file, and the search would list the copy: they go first.
bool RemoveLeftovers(const std::filesystem::path& root)
{
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->path().extension().string().compare(0, 2, ".~") == 0)
            leftovers.push_back(it->path());
    }
    for (unsigned nNumber = 0; nNumber < 100; ++nNumber)
        leftovers.push_back(NumberedFileName(L"temp.txt", nNumber));
    bool bRemoved = !error;
    for (const std::filesystem::path& leftover : leftovers)
    {
        std::filesystem::remove(leftover, error);
        bRemoved = bRemoved && !error;
    }
    return bRemoved;
}

// Wall time is what the user waits for. The processor time of this process is far less
// disturbed by other work on a shared machine, though the Wine server's share of each file
// call is not in it.
struct Measure
{
    double dWall;
    double dProcessor;
};

template <class Work> Measure Time(Work work)
{
    const double dProcessorStart = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), ProcessorSeconds() - dProcessorStart};
}

Measure Floor(const std::vector<std::string>& paths, FloorCalls calls = FloorCalls::Identity)
{
    std::vector<char> buffer(1 << 20);
    return Time([&] {
        for (const std::string& strPath : paths)
            if (!RewriteWithoutScan(strPath, buffer, calls))
            {
                std::fprintf(stderr, "the floor could not rewrite %s\n", strPath.c_str());
                std::exit(1);
            }
    });
}

// The waiting side polls every few milliseconds; its share of processor time is small.
Measure Pass(const CDialogUnderTest& dlg)
{
    return Time([&] {
        dlg.Click(IDC_REPLACE);
        if (!WaitUntil(
                [&] {
                    return !dlg.IsEnabled(IDC_CANCEL_REPLACE) && dlg.Text(IDC_STATUS) == "Ready";
                },
                std::chrono::minutes(30)))
        {
            std::fprintf(stderr, "the pass did not end\n");
            std::exit(1);
        }
    });
}

double Median(const std::vector<Measure>& measures, double Measure::*pdPart)
{
    std::vector<double> values;
    for (const Measure& measure : measures)
        values.push_back(measure.*pdPart);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintLine(const char* pszLabel, const Measure& measure, const Measure& floor, size_t nFiles)
{
    std::printf("  %-34s wall %7.2f s (%6.3f ms a file, %5.2fx)  processor %7.2f s (%5.2fx)\n",
                pszLabel, measure.dWall, measure.dWall * 1000 / static_cast<double>(nFiles),
                measure.dWall / floor.dWall, measure.dProcessor,
                measure.dProcessor / floor.dProcessor);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || !SetCurrentDirectoryA(argv[1]))
    {
        std::fprintf(stderr, "usage: bench_replacepass <existing folder> [rounds]\n");
        return 2;
    }
    const int nRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    char szFolder[MAX_PATH];
    if (GetCurrentDirectoryA(MAX_PATH, szFolder) == 0)
        return 1;
    const std::string strRoot = std::string(szFolder) + "\\tree" + std::to_string(kFiles) + "\\";
    if (!CTreeGenerator(kFiles).Ensure(strRoot) || !RemoveLeftovers(strRoot))
    {
        std::fprintf(stderr, "cannot generate or clear the tree in %s\n", strRoot.c_str());
        return 1;
    }

    CDialogUnderTest dlg;
    dlg.SetText(IDC_DIRECTORY, strRoot);
    dlg.SetText(IDC_MASKS, "*.*");
    dlg.Click(IDC_SEARCH);
    if (!dlg.WaitForReady(std::chrono::minutes(5)))
        return 1;
    const std::vector<std::string> paths = dlg.Rows();
    if (!GiveFilesText(paths))
    {
        std::fprintf(stderr, "cannot give the files their text\n");
        return 1;
    }
    dlg.SetText(IDC_FIND, kFind);
    dlg.SetText(IDC_REPLACE_WITH, kReplace);

    // A first floor, not counted, brings the files into the caches.
    Floor(paths);
    std::vector<Measure> floors;
    std::vector<Measure> floorsByPath;
    std::vector<Measure> passes;
    for (int nRound = 0; nRound < nRounds; ++nRound)
    {
        floors.push_back(Floor(paths));
        floorsByPath.push_back(Floor(paths, FloorCalls::ByPathOnly));
        passes.push_back(Pass(dlg));
        std::printf("round %d: floor %7.2f s (by path only %7.2f s), pass %7.2f s, %5.2fx "
                    "(processor %5.2fx)\n",
                    nRound + 1, floors.back().dWall, floorsByPath.back().dWall, passes.back().dWall,
                    passes.back().dWall / floors.back().dWall,
                    passes.back().dProcessor / floors.back().dProcessor);
        std::fflush(stdout);
    }
    const auto MedianOf = [](const std::vector<Measure>& measures) {
        return Measure{Median(measures, &Measure::dWall), Median(measures, &Measure::dProcessor)};
    };
    const Measure floor = MedianOf(floors);
    std::printf("%u files, median of %d rounds (Wine):\n", static_cast<unsigned>(paths.size()),
                nRounds);
    PrintLine("floor (same file calls, no scan)", floor, floor, paths.size());
    PrintLine("floor by path only (calls before)", MedianOf(floorsByPath), floor, paths.size());
    PrintLine("replace pass, Replace to Ready", MedianOf(passes), floor, paths.size());
    return 0;
}
