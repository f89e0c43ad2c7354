// Files in the encodings people use, rewritten through the system's own conversions: under
// code page 1252 here, and under code page 932 in the registration that runs the DoubleByte
// tests alone (tests/replace/CMakeLists.txt).
#include "replace/FileRewriter.h"
#include "replace/SystemTextForms.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace std::string_literals;
using Files = std::vector<std::string>;

// Small blocks: a file can turn out other than its first block suggested.
constexpr size_t kSmallBlock = 8;

// Contents are std::string because UTF-16 and UTF-32 text holds zero bytes, at which a plain C
// string would end. The find and the replacement are given in the active code page.
struct EncodedFile
{
    const char* pszWhat;
    std::string strContent;
    const char* pszFind;
    const char* pszReplace;
    std::string strExpected;
};

class FileEncodings : public testing::Test
{
protected:
    // Compares whole contents byte for byte, then the folder's listing, which would show a working
    // file left behind. The checks do not stop the loop, so pszWhat tells which content failed.
    void RewriteEach(const std::vector<EncodedFile>& files)
    {
        for (const EncodedFile& file : files)
        {
            // A pass rewrites a file once: each content is a pass of its own.
            CFileRewriter rewriter(m_bCancel, m_fileSystem, kSmallBlock);
            m_folder.Put("file.txt", file.strContent);
            EXPECT_TRUE(
                rewriter.ReplaceInFile(L"file.txt", SystemTextForms(file.pszFind, file.pszReplace)))
                << file.pszWhat;
            EXPECT_EQ(m_folder.Get("file.txt"), file.strExpected) << file.pszWhat;
            EXPECT_EQ(m_folder.Files(), Files{"file.txt"}) << file.pszWhat;
        }
    }

    // The current directory, where the working file goes.
    CScratchFolder m_folder;
    // Declared after m_folder because it is built from its root, and so it is also destroyed
    // before that folder.
    CCurrentDirectory m_inFolder{m_folder.Root()};
    CWin32FileSystem& m_fileSystem = CWin32FileSystem::Instance();
    std::atomic<bool> m_bCancel{false};
};

// Puts the invalid byte of the case that uses it at offset 40, well past a first block of 8 bytes.
const std::string kLongAscii(30, '-');

TEST_F(FileEncodings, EachFileIsRewrittenInItsOwnEncodingUnderCodePage1252)
{
    ASSERT_EQ(GetACP(), 1252u);
    // In the third case the late \xE9 makes the whole file code page text, so the earlier \xC3\xA9
    // is two characters there and stays. Literals are split where the next letter is a hex digit,
    // which the escape before it would otherwise take in.
    RewriteEach({
        {"UTF-8", "un CAF\xC3\xA9 noir\r\n", "caf\xE9", "th\xE9", "un th\xC3\xA9 noir\r\n"},
        {"UTF-8: no byte inside a character", "\xE9\x83\xA8 \xC3\xA9", "\xE9", "e",
         "\xE9\x83\xA8 e"},
        {"UTF-8 that turns invalid after the first block", "caf\xC3\xA9 " + kLongAscii + " caf\xE9",
         "caf\xE9", "tea", "caf\xC3\xA9 " + kLongAscii + " tea"},
        {"code page 1252", "un caf\xE9 noir\n", "caf\xE9", "th\xE9", "un th\xE9 noir\r\n"},
        {"UTF-16",
         "\xFF\xFE"
         "C\0o\0l\0o\0u\0r\0\r\0\n\0"s,
         "colour", "color",
         "\xFF\xFE"
         "c\0o\0l\0o\0r\0\r\0\n\0"s},
        {"UTF-16: never half a code unit",
         "\xFF\xFE"
         "a\0-\0b\0"s,
         "a", "xy",
         "\xFF\xFE"
         "x\0y\0-\0b\0"s},
        {"UTF-16 big-endian", "\xFE\xFF\0c\0a\0f\0\xE9"s, "caf\xE9", "tea", "\xFE\xFF\0t\0e\0a"s},
        {"UTF-32: whole code units", "\xFF\xFE\0\0a\0\0\0-\0\0\0\xE9\0\0\0"s, "a", "\xE9y",
         "\xFF\xFE\0\0\xE9\0\0\0y\0\0\0-\0\0\0\xE9\0\0\0"s},
    });
}

TEST_F(FileEncodings, DoubleByteEachFileIsRewrittenInItsOwnEncodingUnderCodePage932)
{
    ASSERT_EQ(GetACP(), 932u);
    // Second bytes can look like ASCII: \x83\x41 ends in "A", so "\x83\x41" before "b" must not
    // match "ab". The other way round, \xE3\x81\x81 before "ab" is UTF-8; read as Shift-JIS, \x81
    // would pair with "a" and hide the match.
    RewriteEach({
        {"Shift-JIS",
         "\x83\x41"
         "b \x95\x5C"
         "AB xab",
         "ab", "X",
         "\x83\x41"
         "b \x95\x5C"
         "X xX"},
        {"Shift-JIS: a find beyond ASCII", "\x83\x5C\\ \x95\x5C", "\x95\x5C", "\x83\x41",
         "\x83\x5C\\ \x83\x41"},
        {"Shift-JIS: a second byte is no letter", "\x83\x61 \x83\x41", "\x83\x41", "X",
         "\x83\x61 X"},
        {"UTF-8",
         "\xE3\x81\x81"
         "ab \xE8\xA1\xA8",
         "\x95\x5C", "ab",
         "\xE3\x81\x81"
         "ab ab"},
        {"UTF-8 with an ASCII find",
         "\xE3\x81\x81"
         "ab",
         "ab", "X",
         "\xE3\x81\x81"
         "X"},
        {"ASCII", "abc\n", "b", "X", "aXc\r\n"},
        {"UTF-16",
         "\xFF\xFE\xA2\x30"
         "a\0"s,
         "\x83\x41", "x",
         "\xFF\xFE"
         "x\0a\0"s},
    });
}

} // namespace
