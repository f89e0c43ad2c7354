#include "files/EntryName.h"

#include <gtest/gtest.h>

namespace
{
// A name is kept unless it gives a path that opens nothing or another file: a character that
// no Windows name holds, a trailing dot or blank, which paths drop, or a path longer than the
// ANSI calls take, 259 bytes, that a shorter short name brings within reach (for a folder, with
// room for a name of twelve in it, which may have no short name); a short name that gives no
// path either is not taken.
TEST(EntryName, ANameThatGivesNoPathThatOpensGivesWayToTheShortName)
{
    struct Case
    {
        const char* pszName;
        const char* pszShortName;
        size_t nFolderLength;
        DWORD dwAttributes;
        const char* pszExpected;
    };
    constexpr DWORD kFile = FILE_ATTRIBUTE_ARCHIVE;
    constexpr DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY;
    const Case cases[] = {
        {"privet-??????.txt", "PRIV~AZY.TXT", 3, kFile, "PRIV~AZY.TXT"},
        {"?????", "____~KE1", 3, kFolder, "____~KE1"},
        {"a long name.text", "ALONGN~1.TEX", 3, kFile, "a long name.text"},
        {"plain.txt", "", 3, kFile, "plain.txt"},
        {"privet-??????.txt", "", 3, kFile, "privet-??????.txt"},
        {"x.txt.", "X~~~~XCJ.TXT", 3, kFile, "X~~~~XCJ.TXT"},
        {"y.txt ", "Y~~~~LFX.TXT", 3, kFile, "Y~~~~LFX.TXT"},
        {"folder.", "FOLDER~1", 3, kFolder, "FOLDER~1"},
        {"x.txt.", "", 3, kFile, "x.txt."},
        {"c*d.txt", "C_D~~CIS.TXT", 3, kFile, "C_D~~CIS.TXT"},
        {"g<h>|\"i.txt", "G_H_~~FU.TXT", 3, kFile, "G_H_~~FU.TXT"},
        {"i?j.txt", "I?J~~PUO.TXT", 3, kFile, "i?j.txt"},
        {"a long name.text", "ALONG*~1.TEX", 244, kFile, "a long name.text"},
        {"a long name.text", "ALONGN~1.TEX", 243, kFile, "a long name.text"},
        {"a long name.text", "ALONGN~1.TEX", 244, kFile, "ALONGN~1.TEX"},
        {"a long folder", "ALONGF~1", 233, kFolder, "a long folder"},
        {"a long folder", "ALONGF~1", 234, kFolder, "ALONGF~1"},
        {"a long name.text", "", 250, kFile, "a long name.text"},
        {"a b", "AB~1", 250, kFolder, "a b"},
        {"a b.txt", "AB~1.TXT", 250, kFile, "a b.txt"},
    };
    for (const Case& c : cases)
    {
        WIN32_FIND_DATAA entry = {};
        lstrcpyA(entry.cFileName, c.pszName);
        lstrcpyA(entry.cAlternateFileName, c.pszShortName);
        entry.dwFileAttributes = c.dwAttributes;
        EXPECT_STREQ(EntryName(entry, c.nFolderLength), c.pszExpected)
            << c.pszName << " in a folder of " << c.nFolderLength;
    }
}
} // namespace
