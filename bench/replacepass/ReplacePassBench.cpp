// A whole replace pass over the generated 20,000-file tree, from the click on Replace until
// the dialog reads "Ready" again, beside two floors that carry each file's bytes unchanged,
// with no scan and no dialog:
// - the commit's own file steps, as every file takes them under Wine (written into): the file
//   read into the working file, a flushed copy of its old content beside it, the working file
//   written over the file, cut to length and flushed, the copy and the working file deleted;
// - the least a rewrite through a working file takes: the file read into temp.txt, CopyFileA
//   of temp.txt over the file, DeleteFileA of temp.txt.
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
// bench/replacepass/run.sh gives sed the same two strings and the tree's folder name.
constexpr const char* kFind = "needle";
// As long as the string it replaces, so that every round rewrites the same bytes.
constexpr const char* kReplace = "NEEDLE";
constexpr const char* kWorkingFile = "temp.txt";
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

// Closes its file on every way out of a floor's steps.
class CFile
{
public:
    CFile(const std::string& strPath, DWORD dwAccess, DWORD dwCreation,
          DWORD dwFlagsAndAttributes = FILE_ATTRIBUTE_NORMAL)
        : m_hFile(CreateFileA(strPath.c_str(), dwAccess, kShareAll, nullptr, dwCreation,
                              dwFlagsAndAttributes, nullptr))
    {
    }
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }

    void Close()
    {
        if (IsOpen())
            CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_hFile;
};

bool Rewind(const CFile& file)
{
    const LARGE_INTEGER start = {};
    return SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) != FALSE;
}

// Copies what follows from's file pointer to where to's file pointer stands.
bool CopyThrough(const CFile& from, const CFile& to, std::vector<char>& buffer)
{
    if (!from.IsOpen() || !to.IsOpen())
        return false;
    for (;;)
    {
        DWORD dwRead = 0;
        if (!ReadFile(from.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &dwRead,
                      nullptr))
            return false;
        if (dwRead == 0)
            return true;
        DWORD dwWritten = 0;
        if (!WriteFile(to.Get(), buffer.data(), dwRead, &dwWritten, nullptr) || dwWritten != dwRead)
            return false;
    }
}

// The working file is held open and goes as it closes, as the pass's does; the file is read
// and written through one handle, where the pass opens it anew for each step.
bool CommitStepsFloor(const std::string& strPath, std::vector<char>& buffer)
{
    // The scan's reading of the file and its writing of the working file.
    const CFile file(strPath, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    const CFile working(kWorkingFile, GENERIC_READ | GENERIC_WRITE, CREATE_NEW,
                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (!CopyThrough(file, working, buffer))
        return false;
    // The old content beside the file, on the disk.
    const std::string strOld = strPath + ".~old";
    CFile old(strOld, GENERIC_WRITE, CREATE_NEW);
    const bool bSaved =
        Rewind(file) && CopyThrough(file, old, buffer) && FlushFileBuffers(old.Get());
    old.Close();
    // The new content over the file, cut to its length and on the disk; then the old copy goes.
    return bSaved && Rewind(working) && Rewind(file) && CopyThrough(working, file, buffer) &&
           SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get()) && DeleteFileA(strOld.c_str());
}

// The working file is closed before CopyFileA opens it and the file.
bool CopyOverFloor(const std::string& strPath, std::vector<char>& buffer)
{
    {
        const CFile file(strPath, GENERIC_READ, OPEN_EXISTING);
        const CFile working(kWorkingFile, GENERIC_WRITE, CREATE_NEW);
        if (!CopyThrough(file, working, buffer))
            return false;
    }
    return CopyFileA(kWorkingFile, strPath.c_str(), FALSE) && DeleteFileA(kWorkingFile);
}

// A run cut short (by the time-out of scripts/wine-run, say) leaves its working file in the
// folder and a copy beside the file it was rewriting. A floor creates both under their first
// names and would fail on that file, and the search would list the copy: they go first.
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

using FloorSteps = bool (*)(const std::string& strPath, std::vector<char>& buffer);

Measure Floor(const std::vector<std::string>& paths, FloorSteps steps)
{
    std::vector<char> buffer(1 << 20);
    return Time([&] {
        for (const std::string& strPath : paths)
            if (!steps(strPath, buffer))
            {
                std::fprintf(stderr, "a floor could not rewrite %s (error %lu)\n", strPath.c_str(),
                             GetLastError());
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

Measure MedianOf(const std::vector<Measure>& measures)
{
    return {Median(measures, &Measure::dWall), Median(measures, &Measure::dProcessor)};
}

void PrintTimes(const char* pszLabel, const Measure& measure, size_t nFiles)
{
    std::printf("  %-32s wall %7.2f s (%6.3f ms a file)  processor %7.2f s", pszLabel,
                measure.dWall, measure.dWall * 1000 / static_cast<double>(nFiles),
                measure.dProcessor);
}

// A floor's line ends with the pass's time over the floor's, the figure that matters.
void PrintFloor(const char* pszLabel, const Measure& floor, const Measure& pass, size_t nFiles)
{
    PrintTimes(pszLabel, floor, nFiles);
    std::printf("  pass / floor %5.2fx (processor %5.2fx)\n", pass.dWall / floor.dWall,
                pass.dProcessor / floor.dProcessor);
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
    Floor(paths, CommitStepsFloor);
    std::vector<Measure> passes;
    std::vector<Measure> commitFloors;
    std::vector<Measure> copyOverFloors;
    for (int nRound = 0; nRound < nRounds; ++nRound)
    {
        passes.push_back(Pass(dlg));
        commitFloors.push_back(Floor(paths, CommitStepsFloor));
        copyOverFloors.push_back(Floor(paths, CopyOverFloor));
        std::printf("round %d: pass %7.2f s, commit's steps %7.2f s (%5.2fx), copy over %7.2f s "
                    "(%5.2fx)\n",
                    nRound + 1, passes.back().dWall, commitFloors.back().dWall,
                    passes.back().dWall / commitFloors.back().dWall, copyOverFloors.back().dWall,
                    passes.back().dWall / copyOverFloors.back().dWall);
        std::fflush(stdout);
    }
    const Measure pass = MedianOf(passes);
    const Measure commitFloor = MedianOf(commitFloors);
    const Measure copyOverFloor = MedianOf(copyOverFloors);
    std::printf("%u files, median of %d rounds (Wine):\n", static_cast<unsigned>(paths.size()),
                nRounds);
    PrintTimes("replace pass, Replace to Ready", pass, paths.size());
    std::printf("\n");
    PrintFloor("floor: the commit's file steps", commitFloor, pass, paths.size());
    PrintFloor("floor: temp.txt, CopyFileA over", copyOverFloor, pass, paths.size());
    return 0;
}
