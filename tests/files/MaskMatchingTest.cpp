// The masks against the platform's own listings: for each mask of a table, over folders of
// awkward names, a search lists exactly the rows, in the order, that the platform's listing
// with that mask gives, whether the walk matches the mask itself or hands it to the platform.
// The names come from the test through "\\?\" paths and, for those that only a Unix program
// can make, from tests/files/mask-corpus.sh.
#include "files/FileInfoArray.h"
#include "files/FilePath.h"
#include "files/NameMatcher.h"
#include "files/PathText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UnixTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

struct MaskCase
{
    const char* pszMask; // in the code page
    bool bMatchedInProgram;
};

// Masks under code page 1252, and whether the walk matches them or hands them to the platform:
// through short names, without case, with '?', a dot before a wildcard, a dot or blank at the
// end, the DOS wildcards, no wildcard at all.
const MaskCase kMasks[] = {
    {"*", true},     {"*.*", true},    {"*.txt", true},    {"*.TXT", true},  {"a*", true},
    {"*a*b*", true}, {"*~", true},     {"*.htm", true},    {"*.jpe", true},  {"**.c*", true},
    {"*.t*", true},  {"x*t", true},    {"\xC9*", true},    {"*\xE9*", true}, {"?.txt", false},
    {"a?c*", false}, {"*.t?t", false}, {"x?", false},      {"?", false},     {"*?", false},
    {"a", false},    {"NOEXT", false}, {"A.TXT", false},   {"*.", false},    {"*.txt.", false},
    {"a.*", false},  {"x.?", false},   {"*.txt ", false},  {"a<b*", false},  {"<.txt", false},
    {"*>", false},   {"\"x\"", false}, {"*.txt\"", false}, {"a|*", false},   {"sub\\*.txt", false}};

// The rows that the platform's listing of pszMask gives in a folder, spelt as records are: a
// mask's folder part leads each of them.
Rows ListedRows(const std::string& strFolder, const char* pszMask)
{
    const std::string strMaskFolder(FolderPart(pszMask));
    const std::wstring pattern =
        FilePath::Openable(FilePath::Widened(strFolder.c_str())) + FilePath::Widened(pszMask);
    Rows rows;
    WIN32_FIND_DATAW entry;
    const HANDLE hFind = FindFirstFileW(pattern.c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return rows;
    do
    {
        bool bOpensBySpelling = false;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            rows.push_back(strMaskFolder +
                           std::string(FilePath::Spelling(entry.cFileName, bOpensBySpelling)));
    } while (FindNextFileW(hFind, &entry));
    FindClose(hFind);
    return rows;
}

// The rows of a search of the folder alone, in the order they arrive.
Rows SearchRows(const std::string& strFolder, const char* pszMask)
{
    CFileInfoArray arr;
    arr.ScanDirectory(strFolder.c_str(), pszMask, FALSE, 0, FALSE, nullptr, nullptr);
    Rows rows;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        rows.push_back(std::string(arr[i].m_strFullPath).substr(strFolder.size()));
    return rows;
}

void ExpectTheListedRows(const std::string& strFolder, const MaskCase& mask)
{
    EXPECT_EQ(SearchRows(strFolder, mask.pszMask), ListedRows(strFolder, mask.pszMask))
        << mask.pszMask << " in " << strFolder;
}

class MaskMatchingTest : public testing::Test
{
protected:
    void PutNames(const std::vector<std::wstring>& names) const
    {
        for (const std::wstring& name : names)
            m_tree.Put(name, "x");
    }

    CScratchFolder m_tree;
};

TEST_F(MaskMatchingTest, EachMaskIsMatchedInTheProgramOnlyWhereItsMatchingIsCertain)
{
    ASSERT_EQ(GetACP(), 1252u);
    for (const MaskCase& mask : kMasks)
        EXPECT_EQ(CNameMatcher::IsRepeatable(FilePath::Widened(mask.pszMask)),
                  mask.bMatchedInProgram)
            << mask.pszMask;
}

TEST_F(MaskMatchingTest, ASearchListsTheRowsOfThePlatformsListingForEachMask)
{
    ASSERT_EQ(GetACP(), 1252u);
    PutNames({L"a.txt", L"B.TXT", L"c.Txt", L"noext", L"a", L"ab", L"abc", L"x", L"xy", L"file~",
              L"abc.cpp~", L"read.t1t", L"a b.txt", L"sub\\in.txt"});
    PutNames({L"x.txt.bak", L"a.b.c", L"a.c", L"aXc.d", L".txt", L"..txt", L".profile", L"x.y",
              L"x.t.t", L"a.", L"a..", L"x.txt.", L"x.txt "});
    // Short names that match masks their long names do not.
    PutNames({L"x.txtx", L"page.html", L"photo.jpeg", L"a very long name indeed.txt"});
    // Beyond ASCII, and beyond the code page.
    PutNames({L"\u00e9t\u00e9.txt", L"\u00c9cole", L"\u043f\u0440\u0438.txt",
              L"\u03a3\u03af\u03c3\u03c5\u03c2.txt", L"\U0001d11e.txt"});
    for (const std::string& strFolder : {m_tree.Root(), UnixTreeFolder("TARVELO_MASK_CORPUS")})
        for (const MaskCase& mask : kMasks)
            ExpectTheListedRows(strFolder, mask);
}

// Under code page 932 masks and names in Japanese, some with a second byte of 0x5C, full-width
// letters that differ only in case, half-width katakana and a yen sign.
TEST_F(MaskMatchingTest, DoubleByteASearchListsTheRowsOfThePlatformsListingForEachMask)
{
    ASSERT_EQ(GetACP(), 932u);
    PutNames({L"\u8868.txt", L"\u8868\u793a.TXT", L"\u30bd\u30d5\u30c8.txt", L"\uff71\uff72.txt",
              L"\uff41\uff42\uff43.txt", L"\uff21\uff22.log", L"\u00a5.txt", L"a\u8868b.c",
              L"x.txtx", L"\u8868"});
    const MaskCase masks[] = {
        {"\x95\x5c*", true},         {"*\x83\x5c*", true}, {"\x82\x60*", true},
        {"\x82\x81\x82\x82*", true}, {"*.txt", true},      {"\xb1*", true},
        {"*\x95\x5c", true},         {"?.txt", false},     {"??.txt", false},
        {"a\x95\x5c?", false},       {"*\x95\x5c.", false}};
    for (const MaskCase& mask : masks)
    {
        EXPECT_EQ(CNameMatcher::IsRepeatable(FilePath::Widened(mask.pszMask)),
                  mask.bMatchedInProgram)
            << mask.pszMask;
        ExpectTheListedRows(m_tree.Root(), mask);
    }
}
} // namespace
