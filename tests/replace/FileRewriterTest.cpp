#include "replace/FileRewriter.h"
#include "tests/replace/FaultyFileSystem.h"
#include "tests/replace/ReferenceScan.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
        return rewriter.ReplaceInFile(pszPath, pszFind, pszReplace);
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
    CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
    for (const FileCase& c : cases)
    {
        ASSERT_EQ(ReferenceRewrite(c.strContent, c.pszFind, c.pszReplace), c.strExpected);
        m_folder.Put("file.txt", c.strContent);
        EXPECT_TRUE(rewriter.ReplaceInFile("file.txt", c.pszFind, c.pszReplace));
        EXPECT_EQ(m_folder.Get("file.txt"), c.strExpected) << testing::PrintToString(c.strContent);
        EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
    }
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

TEST_F(FileRewriter, MissingFileCreatesNothing)
{
    EXPECT_FALSE(Rewrite("missing.txt", "abc", "X"));
    EXPECT_EQ(m_folder.Files(), Files{});
}

TEST_F(FileRewriter, HiddenSystemFileKeepsItsAttributes)
{
    m_folder.Put("hidden.txt", "abc");
    const DWORD dwAttributes =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesA("hidden.txt", dwAttributes));
    EXPECT_TRUE(Rewrite("hidden.txt", "b", "X"));
    EXPECT_EQ(m_folder.Get("hidden.txt"), "aXc");
    EXPECT_EQ(GetFileAttributesA("hidden.txt"), dwAttributes);
    EXPECT_EQ(m_folder.Files(), Files{"hidden.txt"});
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
    Step step;
    int nCall;
    const char* pszWhat;
};

// Every step that can fail on the way to a rewritten file, with a plain text file and with
// one that is carried byte for byte after a first pass in text mode.
TEST_F(FileRewriter, AFailureAtAnyStepLeavesTheFileAsItWasAndNoFileBehind)
{
    const std::vector<Fault> faults = {
        {Step::Open, 1, "open of the file"},
        {Step::Create, 1, "creation of the working file"},
        {Step::Read, 1, "first read"},
        {Step::Read, 4, "read half way"},
        {Step::Write, 1, "first write"},
        {Step::Write, 3, "write half way"},
        {Step::Create, 2,
         "second creation: the copy next to the file, or the byte-for-byte working file"},
        {Step::CopyOver, 1, "copy back, broken off"},
        {Step::SetAttributes, 1, "attributes of the copy"},
        {Step::Replace, 1, "replacing the file by the copy"},
    };
    const std::string strText = "abc\r\nabc abc\nxyz abc xyz abc\r\n";
    const std::string strBinary = strText + '\0' + strText;
    for (const std::string& strContent : {strText, strBinary})
    {
        for (const Fault& fault : faults)
        {
            m_folder.Put("file.txt", strContent);
            CFaultyFileSystem fileSystem;
            fileSystem.FailAt(fault.step, fault.nCall);
            CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
            EXPECT_FALSE(rewriter.ReplaceInFile("file.txt", "abc", "X")) << fault.pszWhat;
            EXPECT_EQ(m_folder.Get("file.txt"), strContent) << fault.pszWhat;
            EXPECT_EQ(m_folder.Files(), Files{"file.txt"}) << fault.pszWhat;
        }
    }
}

TEST_F(FileRewriter, FailureWhileStartingOverByteForByteLeavesTheFileAsItWas)
{
    const std::string strContent = std::string(40, 'a') + '\x1a';
    m_folder.Put("file.txt", strContent);
    for (const Step step : {Step::Open, Step::Create})
    {
        CFaultyFileSystem fileSystem;
        fileSystem.FailAt(step, 2);
        CFileRewriter rewriter(m_bCancel, fileSystem, kSmallBlock);
        EXPECT_FALSE(rewriter.ReplaceInFile("file.txt", "a", "b"));
        EXPECT_EQ(m_folder.Get("file.txt"), strContent);
        EXPECT_EQ(m_folder.Files(), Files{"file.txt"});
    }
}
} // namespace
