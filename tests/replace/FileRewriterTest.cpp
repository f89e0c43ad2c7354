#include "files/FileInfoArray.h"
#include "replace/FileRewriter.h"
#include "replace/NumberedFileName.h"
#include "replace/SystemTextForms.h"
#include "tests/replace/FaultyFileSystem.h"
#include "tests/replace/ReferenceScan.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::wstring Wide(const std::string& strText)
{
    std::wstring text(strText.size(), L'\0');
    text.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, strText.data(), static_cast<int>(strText.size()),
                            text.data(), static_cast<int>(text.size()))));
    return text;
}

using Files = std::vector<std::string>;
using Step = CFaultyFileSystem::Step;

// Small blocks give a file of a few dozen bytes several reads and writes to fail in.
constexpr size_t kSmallBlock = 8;

class FileRewriter : public testing::Test
{
protected:
    bool Rewrite(const char* pszPath, const char* pszFind, const char* pszReplace)
    {
        CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
        return rewriter.ReplaceInFile(Wide(pszPath).c_str(), SystemTextForms(pszFind, pszReplace));
    }

    // The current directory, where the working file goes.
    CScratchFolder m_folder;
    CCurrentDirectory m_inFolder{m_folder.Root()};
    CFaultyFileSystem m_fileSystem;
    std::atomic<bool> m_bCancel{false};
};

struct FileCase
{
    std::string strContent;
    const char* pszFind;
    const char* pszReplace;
    std::string strExpected;
};

// Runs in both forms of the scan: the one chosen for this processor, which has SSE2 on every
// machine that runs the tests (x86_64, and qemu-i386 for the i686 build), and the words that
// an i686 machine without SSE2 gets.
TEST_F(FileRewriter, RewritesEachFileInPlaceAndLeavesNoWorkingFile)
{
    const std::string strLongBinary =
        std::string(50, 'a') + "\nab\r\n" + std::string(40, 'b') + '\0';
    const std::vector<FileCase> cases = {
        {"xxABCxxabc", "abc", "X", "xxXxxX"},
        {"aaa", "aa", "b", "ba"},
        {"aaab", "aab", "X", "aX"},
        {"1234ab", "abc", "X", "1234ab"},
        {"abc", "c", "X", "abX"},
        {"", "abc", "X", ""},
        {"one two one", "one", "three", "three two three"},
        {"\xC9\xE9", "\xE9", "e",
         "\xC9"
         "e"},
        {"a\nb\n", "b", "X", "a\r\nX\r\n"},
        {"a\r\nb\r\n", "b", "X", "a\r\nX\r\n"},
        {"a\nb\r\nb", "b", "1\n2", "a\r\n1\r\n2\r\n1\r\n2"},
        {"lines\r\nend in CR\r", "end", "END", "lines\r\nEND in CR\r"},
        {std::string("ab\0ab\n\x1a"
                     "ab",
                     9),
         "ab", "X", std::string("X\0X\n\x1aX", 6)},
        {"text\n\x1a tail\n", "tail", "T", "text\n\x1a T\n"},
        {strLongBinary, "ab", "-", ReferenceRewrite(strLongBinary, "ab", "-")},
    };
    Files files;
    for (const ScanForm::Lanes lanes : {ScanForm::Lanes::Sse2, ScanForm::Lanes::Words})
    {
        ScanForm::ForceWordLanesForTesting(lanes == ScanForm::Lanes::Words);
        ASSERT_EQ(ScanForm::ForThisProcessor(), lanes);
        // One rewriter for all, as in a pass, each case a file of its own.
        CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
        for (const FileCase& c : cases)
        {
            ASSERT_EQ(ReferenceRewrite(c.strContent, c.pszFind, c.pszReplace), c.strExpected);
            const std::string strName = "file" + std::to_string(10 + files.size()) + ".txt";
            files.push_back(strName);
            m_folder.Put(strName, c.strContent);
            EXPECT_TRUE(rewriter.ReplaceInFile(Wide(strName).c_str(),
                                               SystemTextForms(c.pszFind, c.pszReplace)));
            EXPECT_EQ(m_folder.Get(strName), c.strExpected)
                << (lanes == ScanForm::Lanes::Sse2 ? "SSE2 " : "words ")
                << testing::PrintToString(c.strContent);
            EXPECT_EQ(m_folder.Files(), files);
        }
    }
    ScanForm::ForceWordLanesForTesting(false);
}

TEST_F(FileRewriter, ReadOnlyFileStaysAsItWas)
{
    m_folder.Put("locked.txt", "abc\n");
    ASSERT_TRUE(SetFileAttributesA("locked.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Rewrite("locked.txt", "abc", "X"));
    EXPECT_EQ(m_folder.Get("locked.txt"), "abc\n");
    EXPECT_EQ(GetFileAttributesA("locked.txt") & FILE_ATTRIBUTE_READONLY,
              DWORD{FILE_ATTRIBUTE_READONLY});
    EXPECT_EQ(m_folder.Files(), Files{"locked.txt"});
}

// Another program's open handle decides. Without write sharing a file cannot be written into;
// a file put in place needs delete sharing on Windows, and under Wine no other handle at all
// (Wine renames over no file that is open). Either way, once the waits for it are over, it
// stays as it was, with nothing of the pass's beside it.
TEST_F(FileRewriter, AFileHeldOpenByAnotherProgramIsRewrittenWholeOrLeftAsItWas)
{
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const struct
    {
        bool bPutInPlace;
        bool bTwoNames;
        DWORD dwShare;
        bool bRewritten;
        const char* pszWhat;
    } cases[] = {
        {false, false, 0, false, "shared with no one"},
        {false, false, FILE_SHARE_READ, false, "shared for reading"},
        {false, false, FILE_SHARE_READ | FILE_SHARE_WRITE, true, "shared for writing"},
        {false, false, kShareAll, true, "shared for all"},
        {false, true, FILE_SHARE_READ, false, "two names, shared for reading"},
        {false, true, FILE_SHARE_READ | FILE_SHARE_WRITE, true, "two names, shared for writing"},
        {true, false, 0, false, "put in place, shared with no one"},
        {true, false, FILE_SHARE_READ | FILE_SHARE_WRITE, false,
         "put in place, shared for writing"},
        {true, false, kShareAll, false, "put in place, shared for all"},
    };
    for (const auto& c : cases)
    {
        m_folder.Put("a.txt", "abc abc");
        Files names = {"a.txt"};
        if (c.bTwoNames)
        {
            ASSERT_TRUE(CreateHardLinkA("b.txt", "a.txt", nullptr));
            names.push_back("b.txt");
        }
        const HANDLE hHeld =
            CreateFileA("a.txt", GENERIC_READ, c.dwShare, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hHeld, INVALID_HANDLE_VALUE) << c.pszWhat;
        CFaultyFileSystem fileSystem;
        fileSystem.SetNewFilesCanCarryAccess(c.bPutInPlace);
        CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
        EXPECT_EQ(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")), c.bRewritten)
            << c.pszWhat;
        CloseHandle(hHeld);
        EXPECT_EQ(fileSystem.PausedMilliseconds(), c.bRewritten ? 0u : 1000u) << c.pszWhat;
        EXPECT_EQ(m_folder.Get("a.txt"), c.bRewritten ? "X X" : "abc abc") << c.pszWhat;
        const Files found = m_folder.Files();
        EXPECT_EQ(found, names) << c.pszWhat;
        for (const std::string& strName : found)
            ASSERT_TRUE(DeleteFileA(strName.c_str())) << strName;
    }
}

// A virus scanner or the search indexer holds a file for a moment, sharing it with no one or
// only with readers: the pass waits for it.
TEST_F(FileRewriter, AFileHeldForAMomentIsRewritten)
{
    for (const DWORD dwShare : {DWORD{0}, DWORD{FILE_SHARE_READ}})
    {
        m_folder.Put("a.txt", "abc abc");
        const HANDLE hHeld =
            CreateFileA("a.txt", GENERIC_READ, dwShare, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
        std::thread holder([hHeld] {
            Sleep(300);
            CloseHandle(hHeld);
        });
        CFileRewriter rewriter(m_bCancel);
        EXPECT_TRUE(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("abc", "X"))) << dwShare;
        holder.join();
        EXPECT_EQ(m_folder.Get("a.txt"), "X X") << dwShare;
        EXPECT_EQ(m_folder.Files(), Files{"a.txt"});
    }
}

TEST_F(FileRewriter, ACancelEndsTheWaitForAHeldFileAtOnce)
{
    m_folder.Put("a.txt", "abc abc");
    CFaultyFileSystem fileSystem;
    fileSystem.FailAt(Step::Open, 1, ERROR_SHARING_VIOLATION, [this] { m_bCancel = true; });
    CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
    EXPECT_FALSE(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")));
    EXPECT_EQ(fileSystem.PausedMilliseconds(), 0u);
    EXPECT_EQ(fileSystem.Calls(Step::Open), 1);
    EXPECT_EQ(m_folder.Get("a.txt"), "abc abc");
    EXPECT_EQ(m_folder.Files(), Files{"a.txt"});
}

TEST_F(FileRewriter, MissingFileCreatesNothing)
{
    EXPECT_FALSE(Rewrite("missing.txt", "abc", "X"));
    EXPECT_EQ(m_folder.Files(), Files{});
}

TEST_F(FileRewriter, HiddenSystemFileKeepsItsAttributes)
{
    const DWORD dwAttributes =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    for (const bool bPutInPlace : {false, true})
    {
        m_folder.Put("hidden.txt", "abc");
        ASSERT_TRUE(SetFileAttributesA("hidden.txt", dwAttributes));
        CFaultyFileSystem fileSystem;
        fileSystem.SetNewFilesCanCarryAccess(bPutInPlace);
        EXPECT_TRUE(CFileRewriter(m_bCancel, fileSystem, kSmallBlock)
                        .ReplaceInFile(L"hidden.txt", SystemTextForms("b", "X")));
        EXPECT_EQ(fileSystem.Calls(Step::MoveOver), bPutInPlace ? 1 : 0);
        EXPECT_EQ(m_folder.Get("hidden.txt"), "aXc");
        EXPECT_EQ(GetFileAttributesA("hidden.txt"), dwAttributes);
        EXPECT_EQ(m_folder.Files(), Files{"hidden.txt"});
        ASSERT_TRUE(SetFileAttributesA("hidden.txt", FILE_ATTRIBUTE_NORMAL));
    }
}

TEST_F(FileRewriter, AnExistingTempTxtIsNeverTouched)
{
    m_folder.Put("temp.txt", "the user's own notes: abc");
    m_folder.Put("file.txt", "abc");
    EXPECT_TRUE(Rewrite("file.txt", "abc", "X"));
    EXPECT_EQ(m_folder.Get("file.txt"), "X");
    EXPECT_EQ(m_folder.Get("temp.txt"), "the user's own notes: abc");
    EXPECT_EQ(m_folder.Files(), (Files{"file.txt", "temp.txt"}));
}

TEST_F(FileRewriter, AFoundFileThatIsTempTxtItselfIsRewrittenNotLost)
{
    m_folder.Put("temp.txt", "abc abc");
    EXPECT_TRUE(Rewrite("temp.txt", "abc", "X"));
    EXPECT_EQ(m_folder.Get("temp.txt"), "X X");
    EXPECT_EQ(m_folder.Files(), Files{"temp.txt"});
}

// A current directory that takes no new file (the program's folder under Program Files, say)
// sends the working file to the temporary folder; only where that refuses too does the file
// stay as it was. The second case starts over byte for byte, and so makes its working file
// twice.
TEST_F(FileRewriter, WhereTheCurrentDirectoryRefusesTheWorkingFileGoesToTheTemporaryFolder)
{
    struct RefusalCase
    {
        std::string strContent;
        std::vector<int> refusedCreations;
        std::string strExpected;
    };
    const std::vector<RefusalCase> cases = {
        {"abc abc", {1}, "X X"},
        {"abc\x1a abc", {2}, "X\x1a X"},
        {"abc abc", {1, 2}, "abc abc"},
    };
    CScratchFolder temporaryFolder;
    for (const RefusalCase& c : cases)
    {
        m_folder.Put("file.txt", c.strContent);
        CFaultyFileSystem fileSystem;
        fileSystem.SetTemporaryFolder(Wide(temporaryFolder.Root()));
        for (const int nCall : c.refusedCreations)
            fileSystem.FailAt(Step::Create, nCall, ERROR_ACCESS_DENIED, [] {});
        CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
        EXPECT_EQ(rewriter.ReplaceInFile(L"file.txt", SystemTextForms("abc", "X")),
                  c.strExpected != c.strContent)
            << c.strContent;
        EXPECT_EQ(m_folder.Get("file.txt"), c.strExpected);
        EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
        EXPECT_EQ(temporaryFolder.Files(), Files{});
    }
}

TEST_F(FileRewriter, ACancelInTheMiddleLeavesTheFileAsItWas)
{
    const std::string strContent(100, 'a');
    m_folder.Put("file.txt", strContent);
    m_fileSystem.CancelDuringRead(3, m_bCancel);
    EXPECT_FALSE(Rewrite("file.txt", "a", "b"));
    EXPECT_EQ(m_fileSystem.Calls(Step::Read), 3);
    EXPECT_EQ(m_folder.Get("file.txt"), strContent);
    EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
}

struct Fault
{
    std::vector<std::pair<Step, int>> failingCalls;
    const char* pszWhat;
};

// Every step that can fail on the way to a rewritten file, with a plain text file and with
// one that is carried byte for byte after a first pass in text mode, for a file put in place
// and one written into.
TEST_F(FileRewriter, AFailureAtAnyStepLeavesTheFileAsItWasAndNoFileBehind)
{
    const std::vector<Fault> faults = {
        {{{Step::Open, 1}}, "open of the file to know it"},
        {{{Step::Information, 1}}, "what the system knows of the file"},
        {{{Step::Rewind, 1}}, "the file's start for its scan"},
        {{{Step::Create, 1}}, "creation of the working file"},
        {{{Step::Read, 1}}, "first read"},
        {{{Step::Read, 4}}, "read half way"},
        {{{Step::Write, 1}}, "first write"},
        {{{Step::Write, 3}}, "write half way"},
        {{{Step::Create, 2}},
         "second creation: the copy next to the file, or the byte-for-byte working file"},
        {{{Step::WriteCopy, 1}}, "the copy of the new content or of the old, broken off"},
        {{{Step::Flush, 1}}, "the flush of that copy"},
        {{{Step::SizeAndTime, 1}}, "size and last write time of the file before it is replaced"},
    };
    // Long enough that the fourth read falls inside the file, whichever encoding's find sets
    // the size of a read.
    const std::string strLine = "abc\r\nabc abc\nxyz abc xyz abc\r\n";
    const std::string strText = strLine + strLine + strLine;
    const std::string strBinary = strText + '\0' + strText;
    for (const bool bPutInPlace : {false, true})
        for (const std::string& strContent : {strText, strBinary})
            for (const Fault& fault : faults)
            {
                m_folder.Put("file.txt", strContent);
                CFaultyFileSystem fileSystem;
                fileSystem.SetNewFilesCanCarryAccess(bPutInPlace);
                for (const auto& [step, nCall] : fault.failingCalls)
                    fileSystem.FailAt(step, nCall);
                CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
                EXPECT_FALSE(rewriter.ReplaceInFile(L"file.txt", SystemTextForms("abc", "X")))
                    << fault.pszWhat;
                EXPECT_EQ(m_folder.Get("file.txt"), strContent) << fault.pszWhat;
                EXPECT_EQ(m_folder.Files(), Files{"file.txt"}) << fault.pszWhat;
            }
}

// A file starts over byte for byte after a Ctrl-Z, and as code page text when what looked
// like UTF-8 turns out not to be; a failure or a cancel in the pass that starts over.
TEST_F(FileRewriter, FailureWhileStartingOverLeavesTheFileAsItWas)
{
    const std::vector<FileCase> cases = {
        {std::string(40, 'a') + '\x1a', "a", "b", ""},
        {"caf\xC3\xA9 " + std::string(30, '-') + " caf\xE9", "caf\xE9", "tea", ""},
    };
    for (const FileCase& c : cases)
    {
        m_folder.Put("file.txt", c.strContent);
        for (const Step step : {Step::Rewind, Step::Create})
        {
            CFaultyFileSystem fileSystem;
            fileSystem.FailAt(step, 2);
            CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
            EXPECT_FALSE(
                rewriter.ReplaceInFile(L"file.txt", SystemTextForms(c.pszFind, c.pszReplace)));
            EXPECT_EQ(m_folder.Get("file.txt"), c.strContent);
            EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
        }

        // The last read but one of a whole rewrite lies in the pass that starts over, which
        // reads the file in several blocks.
        CFaultyFileSystem counting;
        ASSERT_TRUE(CFileRewriter(m_bCancel, counting, kSmallBlock)
                        .ReplaceInFile(L"file.txt", SystemTextForms(c.pszFind, c.pszReplace)));
        m_folder.Put("file.txt", c.strContent);
        CFaultyFileSystem cancelling;
        cancelling.CancelDuringRead(counting.Calls(Step::Read) - 1, m_bCancel);
        EXPECT_FALSE(CFileRewriter(m_bCancel, cancelling, kSmallBlock)
                         .ReplaceInFile(L"file.txt", SystemTextForms(c.pszFind, c.pszReplace)));
        EXPECT_EQ(m_folder.Get("file.txt"), c.strContent);
        EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
        m_bCancel = false;
    }
}

BY_HANDLE_FILE_INFORMATION InformationOf(const char* pszPath)
{
    BY_HANDLE_FILE_INFORMATION information = {};
    const HANDLE hFile =
        CreateFileA(pszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(hFile, INVALID_HANDLE_VALUE) << pszPath;
    EXPECT_TRUE(GetFileInformationByHandle(hFile, &information)) << pszPath;
    CloseHandle(hFile);
    return information;
}

std::string FullPath(const char* pszName)
{
    char szPath[MAX_PATH];
    const DWORD dwLength = GetFullPathNameA(pszName, MAX_PATH, szPath, nullptr);
    EXPECT_TRUE(dwLength > 0 && dwLength < MAX_PATH);
    return szPath;
}

// A replacement that holds the string it replaces shows a second replacement at once.
TEST_F(FileRewriter, OneFileReachedByThreePathsGetsTheReplacementOnce)
{
    m_folder.Put("file.txt", "xab");
    CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
    EXPECT_TRUE(rewriter.ReplaceInFile(L"file.txt", SystemTextForms("ab", "abab")));
    EXPECT_FALSE(rewriter.ReplaceInFile(L".\\file.txt", SystemTextForms("ab", "abab")));
    EXPECT_FALSE(
        rewriter.ReplaceInFile(Wide(FullPath("file.txt")).c_str(), SystemTextForms("ab", "abab")));
    EXPECT_EQ(m_folder.Get("file.txt"), "xabab");
    EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
}

// Where the system gives no trustworthy identity, files are told apart by their real paths:
// none is taken for one already rewritten, and one file reached by two paths still gets the
// replacement once. Identities that change at every open leave each file rewritten once too.
TEST_F(FileRewriter, FilesWithoutATrustedIdentityAreEachRewrittenOnce)
{
    using Identities = CFaultyFileSystem::Identities;
    const struct
    {
        Identities identities;
        bool bTiedByTheRealPath;
        const char* pszWhat;
    } cases[] = {
        {Identities::AllZero, true, "serial and id 0"},
        {Identities::AllOnes, true, "id all ones"},
        {Identities::SharedUntrusted, true, "one untrusted identity for all"},
        {Identities::NewAtEveryOpen, false, "a new identity at every open"},
    };
    for (const auto& c : cases)
    {
        const Files names = {"a.txt", "b.txt", "c.txt"};
        for (const std::string& strName : names)
            m_folder.Put(strName, "xab");
        CFaultyFileSystem fileSystem;
        fileSystem.ForceIdentities(c.identities);
        CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
        for (const std::string& strName : names)
            EXPECT_TRUE(rewriter.ReplaceInFile(Wide(strName).c_str(), SystemTextForms("ab", "aab")))
                << c.pszWhat << ", " << strName;
        if (c.bTiedByTheRealPath)
        {
            EXPECT_FALSE(rewriter.ReplaceInFile(L".\\b.txt", SystemTextForms("ab", "aab")))
                << c.pszWhat;
        }
        for (const std::string& strName : names)
            EXPECT_EQ(m_folder.Get(strName), "xaab") << c.pszWhat << ", " << strName;
        EXPECT_EQ(m_folder.Files(), names) << c.pszWhat;
    }
}

// Two names of one file both read the replacement, made once, and stay names of one file.
TEST_F(FileRewriter, AFileWithTwoNamesIsWrittenIntoOnce)
{
    m_folder.Put("a.txt", "xab");
    ASSERT_TRUE(CreateHardLinkA("b.txt", "a.txt", nullptr));
    const BY_HANDLE_FILE_INFORMATION before = InformationOf("a.txt");
    CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
    EXPECT_TRUE(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("ab", "abab")));
    EXPECT_FALSE(rewriter.ReplaceInFile(L"b.txt", SystemTextForms("ab", "abab")));
    EXPECT_EQ(m_folder.Get("a.txt"), "xabab");
    EXPECT_EQ(m_folder.Get("b.txt"), "xabab");
    const BY_HANDLE_FILE_INFORMATION after = InformationOf("b.txt");
    EXPECT_EQ(after.nNumberOfLinks, 2u);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(m_folder.Files(), (Files{"a.txt", "b.txt"}));
}

// A write into the file that breaks off puts the old content back from the copy beside it;
// where that breaks off too, the copy stays, named after the file.
void AppendTo(const char* pszPath, const std::string& strMore)
{
    std::ofstream(pszPath, std::ios::binary | std::ios::app) << strMore;
}

// Writes the file anew at the same length, as an editor saves a typo's fix, with a last write
// time a minute later than it had, as a later save has on any file system.
void WriteSameLengthLater(const char* pszPath, const std::string& strContent)
{
    const HANDLE hFile = CreateFileA(pszPath, GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    FILETIME ftWritten;
    EXPECT_TRUE(GetFileTime(hFile, nullptr, nullptr, &ftWritten));
    DWORD dwWritten = 0;
    EXPECT_TRUE(WriteFile(hFile, strContent.data(), static_cast<DWORD>(strContent.size()),
                          &dwWritten, nullptr));
    ULARGE_INTEGER time{{ftWritten.dwLowDateTime, ftWritten.dwHighDateTime}};
    time.QuadPart += 60ull * 10'000'000;
    ftWritten = {time.LowPart, time.HighPart};
    EXPECT_TRUE(SetFileTime(hFile, nullptr, nullptr, &ftWritten));
    CloseHandle(hFile);
}

// Another program writes to the file while the pass scans it or once the scan is through: a
// log grows, an editor saves in place, or, once the pass has let go of the file, renames its
// new file over it. What that program wrote stays, and nothing of the pass is left beside the
// file, whether the file is put in place or written into (the pass holds that one open for
// writing from the scan's end on, so it can no longer be renamed over).
TEST_F(FileRewriter, AFileWrittenToSinceItsScanBeganIsLeftAsItNowIs)
{
    const std::string strOld = "abc abc\r\n";
    const auto append = [] { AppendTo("a.txt", "more\r\n"); };
    const auto saveAtTheSameLength = [] { WriteSameLengthLater("a.txt", "xyz xyz\r\n"); };
    const auto renameOver = [this] {
        m_folder.Put("new.tmp", "saved\r\n");
        EXPECT_TRUE(MoveFileExA("new.tmp", "a.txt", MOVEFILE_REPLACE_EXISTING));
    };
    const struct
    {
        const char* pszWhat;
        bool bDuringTheScan;
        std::function<void()> write;
        std::string strAfter;
    } cases[] = {
        {"a line appended during the scan", true, append, strOld + "more\r\n"},
        {"a line appended after the scan", false, append, strOld + "more\r\n"},
        {"saved during the scan", true, saveAtTheSameLength, "xyz xyz\r\n"},
        {"saved after the scan", false, saveAtTheSameLength, "xyz xyz\r\n"},
        {"a new file renamed over it after the scan", false, renameOver, "saved\r\n"},
    };
    const struct
    {
        bool bPutInPlace;
        bool bTwoNames;
        const char* pszWay;
    } ways[] = {
        {true, false, ", put in place"},
        {false, false, ", written into"},
        {false, true, ", two names"},
    };
    for (const auto& way : ways)
        for (const auto& c : cases)
        {
            m_folder.Put("a.txt", strOld);
            if (way.bTwoNames)
            {
                ASSERT_TRUE(CreateHardLinkA("b.txt", "a.txt", nullptr));
            }
            // After the scan, the next step is the copy beside a file put in place, and the
            // open for writing of a file written into.
            CFaultyFileSystem fileSystem;
            fileSystem.SetNewFilesCanCarryAccess(way.bPutInPlace);
            if (c.bDuringTheScan)
                fileSystem.RunBefore(Step::Read, 2, c.write);
            else if (way.bPutInPlace)
                fileSystem.RunBefore(Step::Create, 2, c.write);
            else
                fileSystem.RunBefore(Step::OpenForWriting, 1, c.write);
            CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
            const std::string strCase = std::string(c.pszWhat) + way.pszWay;
            EXPECT_FALSE(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("abc", "X"))) << strCase;
            EXPECT_EQ(m_folder.Get("a.txt"), c.strAfter) << strCase;
            const Files expected = way.bTwoNames ? Files{"a.txt", "b.txt"} : Files{"a.txt"};
            EXPECT_EQ(m_folder.Files(), expected) << strCase;
            if (way.bTwoNames)
            {
                ASSERT_TRUE(DeleteFileA("b.txt"));
            }
        }
}

TEST_F(FileRewriter, AFailedWriteIntoAFileWithTwoNamesLosesNothing)
{
    const std::string strOld = "abc\r\nabc abc\nxyz abc\r\n";
    const std::vector<Fault> faults = {
        {{{Step::OpenForWriting, 1}}, "open of the file for writing"},
        {{{Step::Create, 2}}, "creation of the copy of the old content"},
        {{{Step::WriteCopy, 1}}, "copy of the old content, broken off"},
        {{{Step::CopyInto, 1}}, "write into the file, broken off"},
    };
    for (const Fault& fault : faults)
    {
        m_folder.Put("a.txt", strOld);
        ASSERT_TRUE(CreateHardLinkA("b.txt", "a.txt", nullptr));
        CFaultyFileSystem fileSystem;
        fileSystem.FailAt(fault.failingCalls[0].first, fault.failingCalls[0].second);
        CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
        EXPECT_FALSE(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")))
            << fault.pszWhat;
        EXPECT_EQ(m_folder.Get("b.txt"), strOld) << fault.pszWhat;
        EXPECT_EQ(m_folder.Files(), (Files{"a.txt", "b.txt"})) << fault.pszWhat;
        ASSERT_TRUE(DeleteFileA("b.txt"));
    }

    m_folder.Put("a.txt", strOld);
    ASSERT_TRUE(CreateHardLinkA("b.txt", "a.txt", nullptr));
    CFaultyFileSystem fileSystem;
    fileSystem.FailAt(Step::CopyInto, 1);
    fileSystem.FailAt(Step::CopyInto, 2);
    CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
    EXPECT_FALSE(rewriter.ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")));
    EXPECT_EQ(m_folder.Get("a.txt.~old"), strOld);
    EXPECT_EQ(m_folder.Files(), (Files{"a.txt", "a.txt.~old", "b.txt"}));
}

// Without the path of the file itself, the new content is written into the file.
TEST_F(FileRewriter, AFileWhosePathIsUnknownIsWrittenIntoInPlace)
{
    m_folder.Put("file.txt", "abc abc");
    const BY_HANDLE_FILE_INFORMATION before = InformationOf("file.txt");
    CFaultyFileSystem fileSystem;
    fileSystem.SetNewFilesCanCarryAccess(true);
    fileSystem.FailAt(Step::FinalPath, 1);
    CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
    EXPECT_TRUE(rewriter.ReplaceInFile(L"file.txt", SystemTextForms("abc", "X")));
    EXPECT_EQ(m_folder.Get("file.txt"), "X X");
    EXPECT_EQ(InformationOf("file.txt").nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(fileSystem.Calls(Step::MoveOver), 0);
    EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
}

// The new content is on the disk before it counts: a copy is flushed before it is renamed onto
// the file, the copy of the old content before the file is written into, and the file before
// that copy goes.
TEST_F(FileRewriter, EveryContentIsFlushedBeforeItTakesTheFilesPlace)
{
    const struct
    {
        bool bPutInPlace;
        Files steps;
    } ways[] = {
        {true,
         {"Create temp.txt", "Create a.txt.~new", "WriteCopy a.txt.~new", "Flush a.txt.~new",
          "MoveOver a.txt.~new"}},
        {false,
         {"Create temp.txt", "Create a.txt.~old", "WriteCopy a.txt.~old", "Flush a.txt.~old",
          "CopyInto a.txt", "Flush a.txt", "Delete a.txt.~old"}},
    };
    for (const auto& way : ways)
    {
        m_folder.Put("a.txt", "abc abc");
        CFaultyFileSystem fileSystem;
        fileSystem.SetNewFilesCanCarryAccess(way.bPutInPlace);
        EXPECT_TRUE(CFileRewriter(m_bCancel, fileSystem, kSmallBlock)
                        .ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")));
        EXPECT_EQ(fileSystem.Log(), way.steps);
        EXPECT_EQ(m_folder.Get("a.txt"), "X X");
    }
}

// What a commit that fails leaves at the file's name, and beside it.
enum class Left
{
    Old,
    New,
    // The old content also stays beside the file, under a name that begins with its own.
    OldWithItsCopy,
    NewWithTheOldCopy,
    CutShortWithTheOldCopy,
};

struct CommitFault
{
    bool bPutInPlace;
    Step step;
    int nCall;
    DWORD dwError;
    // From the call on, as when another program holds the file for the whole pass; otherwise
    // that one call.
    bool bFromThenOn;
    Left left;
    DWORD dwPaused;
    const char* pszWhat;
};

// Every step of the commit refused as a full disk, access denied, a sharing or a lock violation
// refuses it, for a moment or for good: the name always holds a whole content, old or new, but
// for a write into the file that can neither be finished nor undone, which leaves the whole old
// content beside it.
TEST_F(FileRewriter, ACommitThatFailsLeavesAWholeContentAtTheName)
{
    constexpr DWORD kFull = ERROR_DISK_FULL;
    constexpr DWORD kDenied = ERROR_ACCESS_DENIED;
    constexpr DWORD kShared = ERROR_SHARING_VIOLATION;
    constexpr DWORD kLocked = ERROR_LOCK_VIOLATION;
    const std::vector<CommitFault> faults = {
        {true, Step::Create, 2, kDenied, false, Left::Old, 0, "copy beside the file refused"},
        {true, Step::Carries, 1, kFull, false, Left::New, 0, "the copy would not carry all"},
        {true, Step::SetAttributes, 1, kDenied, false, Left::Old, 0, "the copy's attributes"},
        {true, Step::Flush, 1, kFull, false, Left::Old, 0, "the copy's flush"},
        {true, Step::MoveOver, 1, kDenied, false, Left::New, 1, "rename, our copy held a moment"},
        {true, Step::MoveOver, 1, kShared, true, Left::Old, 1000, "rename, the file held"},
        {true, Step::MoveOver, 1, kDenied, true, Left::Old, 1000, "rename denied"},
        {true, Step::MoveOver, 1, kFull, false, Left::Old, 0, "rename failed"},
        {false, Step::OpenForWriting, 1, kShared, false, Left::New, 1, "file held a moment"},
        {false, Step::OpenForWriting, 1, kShared, true, Left::Old, 1000, "file held"},
        {false, Step::OpenForWriting, 1, kDenied, false, Left::Old, 0, "file not writable"},
        {false, Step::Create, 2, kDenied, false, Left::Old, 0, "old copy refused"},
        {false, Step::Flush, 1, kFull, false, Left::Old, 0, "the old copy's flush"},
        {false, Step::CopyInto, 1, kLocked, false, Left::New, 1, "write into, locked a moment"},
        {false, Step::CopyInto, 1, kFull, false, Left::Old, 0, "write into, broken off"},
        {false, Step::CopyInto, 1, kLocked, true, Left::CutShortWithTheOldCopy, 2000,
         "write into, locked for good, and so is the old content's way back"},
        {false, Step::Flush, 2, kFull, false, Left::Old, 0, "the file's flush"},
        {false, Step::Flush, 2, kFull, true, Left::OldWithItsCopy, 0,
         "the file's flush, and after the old content went back"},
        {false, Step::Delete, 1, kShared, true, Left::NewWithTheOldCopy, 1000,
         "the old copy's deletion, held"},
        {false, Step::Delete, 1, kDenied, false, Left::New, 1,
         "the old copy's deletion, held a moment"},
    };
    const std::string strOld = "abc abc\r\n";
    const std::string strNew = "X X\r\n";
    for (const CommitFault& fault : faults)
    {
        m_folder.Put("a.txt", strOld);
        CFaultyFileSystem fileSystem;
        fileSystem.SetNewFilesCanCarryAccess(fault.bPutInPlace);
        if (fault.bFromThenOn)
            fileSystem.FailFrom(fault.step, fault.nCall, fault.dwError);
        else
            fileSystem.FailAt(fault.step, fault.nCall, fault.dwError, [] {});
        const bool bNew = fault.left == Left::New || fault.left == Left::NewWithTheOldCopy;
        EXPECT_EQ(CFileRewriter(m_bCancel, fileSystem, kSmallBlock)
                      .ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")),
                  bNew)
            << fault.pszWhat;
        EXPECT_EQ(fileSystem.PausedMilliseconds(), fault.dwPaused) << fault.pszWhat;
        const std::string strAtTheName = m_folder.Get("a.txt");
        switch (fault.left)
        {
        case Left::Old:
        case Left::OldWithItsCopy:
            EXPECT_EQ(strAtTheName, strOld) << fault.pszWhat;
            break;
        case Left::New:
        case Left::NewWithTheOldCopy:
            EXPECT_EQ(strAtTheName, strNew) << fault.pszWhat;
            break;
        case Left::CutShortWithTheOldCopy:
            EXPECT_NE(strAtTheName, strOld) << fault.pszWhat;
            EXPECT_NE(strAtTheName, strNew) << fault.pszWhat;
            break;
        }
        const bool bCopyStays = fault.left == Left::OldWithItsCopy ||
                                fault.left == Left::NewWithTheOldCopy ||
                                fault.left == Left::CutShortWithTheOldCopy;
        EXPECT_EQ(m_folder.Files(), (bCopyStays ? Files{"a.txt", "a.txt.~old"} : Files{"a.txt"}))
            << fault.pszWhat;
        if (bCopyStays)
        {
            EXPECT_EQ(m_folder.Get("a.txt.~old"), strOld) << fault.pszWhat;
            ASSERT_TRUE(DeleteFileA("a.txt.~old"));
        }
    }
}

// An encrypted file's content never lies in the clear: its working file and the copy of its
// old content are made encrypted, and where the volume cannot encrypt them the file stays as
// it was. It is written into, since a new file beside it would not be encrypted.
TEST_F(FileRewriter, AnEncryptedFileIsRewrittenOnlyThroughEncryptedFiles)
{
    CScratchFolder temporaryFolder;
    for (const bool bVolumeEncrypts : {true, false})
    {
        m_folder.Put("a.txt", "abc abc");
        CFaultyFileSystem fileSystem;
        fileSystem.SetNewFilesCanCarryAccess(true);
        fileSystem.SetTemporaryFolder(Wide(temporaryFolder.Root()));
        fileSystem.SetEncrypted("a.txt", bVolumeEncrypts);
        EXPECT_EQ(CFileRewriter(m_bCancel, fileSystem, kSmallBlock)
                      .ReplaceInFile(L"a.txt", SystemTextForms("abc", "X")),
                  bVolumeEncrypts);
        EXPECT_EQ(m_folder.Get("a.txt"), bVolumeEncrypts ? "X X" : "abc abc");
        const Files expected =
            bVolumeEncrypts ? Files{"Create (encrypted) temp.txt",
                                    "Create (encrypted) a.txt.~old",
                                    "WriteCopy a.txt.~old",
                                    "Flush a.txt.~old",
                                    "CopyInto a.txt",
                                    "Flush a.txt",
                                    "Delete a.txt.~old"}
                            : Files{"Create (encrypted) temp.txt", "Create (encrypted) temp.txt"};
        EXPECT_EQ(fileSystem.Log(), expected);
        EXPECT_EQ(m_folder.Files(), Files{"a.txt"});
        EXPECT_EQ(temporaryFolder.Files(), Files{});
    }
}

// Paths of 258 and 259 characters, the longest the ANSI calls take: the copy beside such a
// file must fit too. A copy left behind is not picked up by a mask for the file's own type.
TEST_F(FileRewriter, FilesAtTheLongestPathAreRewritten)
{
    const std::string strFolder(229 - m_folder.Root().size(), 'd');
    for (const size_t nLength : {258, 259})
    {
        // A rewriter of its own for each file: the file before was deleted, and the system may
        // give this one its number, which a pass's rewriter knows as a file rewritten already.
        CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
        const std::string strRelative = strFolder + "\\" + std::string(nLength - 234, 'f') + ".txt";
        const std::string strPath = m_folder.Root() + strRelative;
        ASSERT_EQ(strPath.size(), nLength);
        m_folder.Put(strRelative, "abc abc");
        EXPECT_TRUE(rewriter.ReplaceInFile(Wide(strPath).c_str(), SystemTextForms("abc", "X")))
            << nLength;
        EXPECT_EQ(m_folder.Get(strRelative), "X X") << nLength;
        EXPECT_EQ(m_folder.Files(), Files{strRelative}) << nLength;
        ASSERT_TRUE(DeleteFileA(strPath.c_str()));
    }
}

// Deeper still, a path longer than the ANSI calls take: the walk lists the file by its name and
// the pass rewrites it by the path that opens it; nothing is left beside it.
TEST_F(FileRewriter, AFileWhosePathIsLongerThanTheAnsiCallsTakeIsRewritten)
{
    const std::string strFolder(240 - m_folder.Root().size(), 'd');
    const std::string strName = "a rather long file name.txt";
    m_folder.Put(strFolder + "\\" + strName, "abc abc");
    CFileInfoArray arrListed;
    ASSERT_EQ(arrListed.ScanDirectory((m_folder.Root() + strFolder + "\\").c_str(), "*.txt", FALSE,
                                      CFileInfoArray::ORDER_PATH_ASC, FALSE, nullptr, nullptr),
              1);
    EXPECT_EQ(std::string(arrListed[0].m_strFullPath),
              m_folder.Root() + strFolder + "\\" + strName);

    EXPECT_TRUE(CFileRewriter(m_bCancel, m_fileSystem, kSmallBlock)
                    .ReplaceInFile(arrListed[0].OpenPath().c_str(), SystemTextForms("abc", "X")));
    EXPECT_EQ(m_folder.Get(strFolder + "\\" + strName), "X X");
    EXPECT_EQ(m_folder.Files(strFolder), Files{strName});
}

// Under code page 1252 the best fit of "\u0101" is "a": the file "m\u0101ja.txt", opened by its
// UTF-16 path, gets its new content in its own place, never in place of "maja.txt".
TEST_F(FileRewriter, AFileNamedOutsideTheCodePageNeverTakesThePlaceOfItsBestFit)
{
    ASSERT_EQ(GetACP(), 1252u);
    m_folder.Put("maja.txt", "other ab");
    m_folder.Put(L"m\x0101ja.txt", "xab");
    EXPECT_TRUE(CFileRewriter(m_bCancel, m_fileSystem, kSmallBlock)
                    .ReplaceInFile(m_folder.WidePath(L"m\x0101ja.txt").c_str(),
                                   SystemTextForms("ab", "X")));
    EXPECT_EQ(m_folder.Get("maja.txt"), "other ab");
    EXPECT_EQ(m_folder.Files().size(), 2u);
}

// Names that the code page cannot spell, on the way to a file or its own: the file is put in
// place whole at its real path, where the system can show that a new copy carries what it has.
TEST_F(FileRewriter, NamesOutsideTheCodePageOnTheWayToAFile)
{
    ASSERT_EQ(GetACP(), 1252u);
    for (const wchar_t* pwszRelative :
         {L"\x043F\x0430\x043F\x043A\x0430\\a.txt", L"dir\\\x043F\x0430.txt"})
    {
        m_folder.Put(pwszRelative, "xab");
        CFaultyFileSystem fileSystem;
        fileSystem.SetNewFilesCanCarryAccess(true);
        CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
        const std::wstring path = m_folder.WidePath(pwszRelative);
        EXPECT_TRUE(rewriter.ReplaceInFile(path.c_str(), SystemTextForms("ab", "X")));
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "xX");
        EXPECT_EQ(fileSystem.Calls(Step::MoveOver), 1);
    }
}

// Under code page 932: "\u8868" ends in the byte 0x5C, a backslash to a byte-wise reading;
// "\u00A5" has only the best fit 0x5C; "\u0101" is not in the code page. Each file is listed,
// spelt as the code page spells it, and rewritten by the path that opens it.
TEST_F(FileRewriter, DoubleByteNamesAreListedAndRewritten)
{
    ASSERT_EQ(GetACP(), 932u);
    const std::vector<std::wstring> names = {L"\u8868.txt", L"\u65E5\u672C\\a.txt", L"a\u00A5b.txt",
                                             L"m\u0101ja.txt"};
    for (const std::wstring& name : names)
        m_folder.Put(name, "xab");
    CFileInfoArray arrListed;
    ASSERT_EQ(arrListed.ScanDirectory(m_folder.Root().c_str(), "*.txt", TRUE,
                                      CFileInfoArray::ORDER_PATH_ASC, FALSE, nullptr, nullptr),
              4);
    CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
    for (INT_PTR i = 0; i < arrListed.GetSize(); ++i)
        EXPECT_TRUE(
            rewriter.ReplaceInFile(arrListed[i].OpenPath().c_str(), SystemTextForms("ab", "aab")))
            << arrListed[i].m_strFullPath;
    for (const std::wstring& name : names)
    {
        std::ifstream file(std::filesystem::path(m_folder.WidePath(name)), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "xaab");
    }
}

TEST_F(FileRewriter, ACopyLeftBehindIsNotPickedUpByTheFilesMask)
{
    m_folder.Put("f093.txt", "abc");
    for (unsigned nNumber = 0; nNumber < 3; ++nNumber)
        m_folder.Put(SideFileName(L"f093.txt", L"new", nNumber), "abc");
    WIN32_FIND_DATAA entry;
    const HANDLE hFind = FindFirstFileA("*.txt", &entry);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    Files found;
    do
        found.push_back(entry.cFileName);
    while (FindNextFileA(hFind, &entry));
    FindClose(hFind);
    EXPECT_EQ(found, Files{"f093.txt"});
}
} // namespace
