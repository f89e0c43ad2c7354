#include "files/FileInfoArray.h"

#include "tests/files/ShortNameTwins.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kAppend = 0;

class ScanDirectoryTest : public testing::Test
{
protected:
    // Paths relative to the tree's root, in list order.
    std::vector<std::string> Paths(const CFileInfoArray& arr) const
    {
        std::vector<std::string> paths;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        {
            const std::string strPath(arr[i].m_strFullPath);
            paths.push_back(strPath.compare(0, m_tree.Root().size(), m_tree.Root()) == 0
                                ? strPath.substr(m_tree.Root().size())
                                : "outside: " + strPath);
        }
        return paths;
    }

    int Scan(CFileInfoArray& arr, const char* pszPattern,
             int nOrder = CFileInfoArray::ORDER_PATH_ASC, BOOL bAddFolders = FALSE,
             BOOL bDescend = TRUE) const
    {
        return arr.ScanDirectory(m_tree.Root().c_str(), pszPattern, bDescend, nOrder, bAddFolders,
                                 nullptr, nullptr);
    }

    // What the program reads of each record: the file that the path opening it leads to.
    static std::vector<std::string> Contents(const CFileInfoArray& arr)
    {
        std::vector<std::string> contents;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        {
            std::ifstream file(std::filesystem::path(arr[i].OpenPath()), std::ios::binary);
            contents.emplace_back(std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>());
        }
        return contents;
    }

    CScratchFolder m_tree;
};

TEST_F(ScanDirectoryTest, ListsEveryMatchingFileInPathOrder)
{
    for (const char* pszFile : {"t.txt", "a.txt", "B.TXT", "a\\x.txt", "sub\\deep\\y.txt",
                                "sub\\z.txt", "b.txtx", "c.cpp~", ".profile", ".cache\\c.txt"})
        m_tree.AddFile(pszFile);
    m_tree.AddFolder("empty");

    CFileInfoArray arr;
    EXPECT_EQ(Scan(arr, "*.*"), 10);
    EXPECT_EQ(Paths(arr), (std::vector<std::string>{".cache\\c.txt", ".profile", "B.TXT", "a.txt",
                                                    "a\\x.txt", "b.txtx", "c.cpp~",
                                                    "sub\\deep\\y.txt", "sub\\z.txt", "t.txt"}));
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
    {
        EXPECT_EQ(arr[i].m_dwAttrib & FILE_ATTRIBUTE_DIRECTORY, 0u);
        EXPECT_EQ(arr[i].m_qwSize, 0u);
        EXPECT_GT(arr[i].m_tWritten.GetTime(), 0);
    }

    // Without descending, the folder "a" matches the pattern but is neither listed nor walked.
    CFileInfoArray flat;
    EXPECT_EQ(Scan(flat, "a*", CFileInfoArray::ORDER_PATH_ASC, FALSE, FALSE), 1);
    EXPECT_EQ(Paths(flat), (std::vector<std::string>{"a.txt"}));
}

TEST_F(ScanDirectoryTest, FoldersAreListedOnlyAsFoldersWithoutATrailingBackslash)
{
    m_tree.AddFile("match.txt\\inner.txt");
    m_tree.AddFile("other\\.hidden\\h.txt");
    m_tree.AddFile("top.txt");

    CFileInfoArray files;
    EXPECT_EQ(Scan(files, "*.txt"), 3);
    EXPECT_EQ(Paths(files), (std::vector<std::string>{"match.txt\\inner.txt",
                                                      "other\\.hidden\\h.txt", "top.txt"}));

    CFileInfoArray folders;
    EXPECT_EQ(Scan(folders, "*.none", CFileInfoArray::ORDER_PATH_ASC, TRUE), 3);
    EXPECT_EQ(Paths(folders), (std::vector<std::string>{"match.txt", "other", "other\\.hidden"}));
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        EXPECT_NE(folders[i].m_dwAttrib & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(ScanDirectoryTest, ArrivalOrderIsSubfoldersDepthFirstThenTheFoldersOwnFiles)
{
    m_tree.AddFile("z.txt");
    m_tree.AddFile("only\\inner\\i.txt");
    m_tree.AddFile("only\\o.txt");

    CFileInfoArray arr;
    EXPECT_EQ(Scan(arr, "*.txt", kAppend, TRUE), 5);
    EXPECT_EQ(Paths(arr), (std::vector<std::string>{"only", "only\\inner", "only\\inner\\i.txt",
                                                    "only\\o.txt", "z.txt"}));
}

TEST_F(ScanDirectoryTest, AnEmptyFolderTextWalksTheCurrentDirectoryWithRelativePaths)
{
    m_tree.AddFile("r.txt");
    m_tree.AddFile("sub\\s.txt");
    char szPrevious[MAX_PATH + 1];
    ASSERT_GT(GetCurrentDirectoryA(sizeof szPrevious, szPrevious), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(m_tree.Root().c_str()));

    CFileInfoArray arr;
    const int nCount = arr.ScanDirectory("", "*.txt", TRUE, CFileInfoArray::ORDER_PATH_ASC, FALSE,
                                         nullptr, nullptr);
    EXPECT_TRUE(SetCurrentDirectoryA(szPrevious));
    EXPECT_EQ(nCount, 2);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_STREQ(arr[0].m_strFullPath, "r.txt");
    EXPECT_STREQ(arr[1].m_strFullPath, "sub\\s.txt");
}

// Deep in a tree, beyond the 259 characters that the ANSI calls take: every entry is listed by
// its name and opens by the path its record keeps, and every folder is walked.
TEST_F(ScanDirectoryTest, AnEntryBeyondTheAnsiCallsReachIsListedByItsNameAndOpens)
{
    const std::string strDeep(240 - m_tree.Root().size(), 'D');
    const std::vector<std::string> files = {"\\a rather long file name.txt",
                                            "\\a rather long folder\\inner.txt", "\\short.txt",
                                            "\\the full folder\\x.txt"};
    for (const std::string& strFile : files)
        m_tree.Put(strDeep + strFile, strFile);

    CFileInfoArray arr;
    ASSERT_EQ(Scan(arr, "*.txt"), 4);
    std::vector<std::string> expected;
    for (const std::string& strFile : files)
        expected.push_back(strDeep + strFile);
    EXPECT_EQ(Paths(arr), expected);
    EXPECT_EQ(Contents(arr), files);
}

// The folder given may itself be longer than the ANSI calls take, as a path copied from a deep
// tree may be: it is walked as given.
TEST_F(ScanDirectoryTest, AFolderGivenBeyondTheAnsiCallsReachIsWalked)
{
    for (const size_t nFolderLength : {250, 300})
    {
        // Two names, as no name is longer than 255 characters, together nFolderLength long.
        const std::string strTail(100, 'L');
        const std::string strLong =
            std::to_string(nFolderLength) +
            std::string(nFolderLength - m_tree.Root().size() - 3 - 1 - strTail.size(), 'F') + "\\" +
            strTail;
        m_tree.Put(strLong + "\\x.txt", "x");
        m_tree.Put(strLong + "\\sub\\y.txt", "y");

        CFileInfoArray arr;
        const std::string strFolder = m_tree.Root() + strLong + "\\";
        EXPECT_EQ(arr.ScanDirectory(strFolder.c_str(), "*.txt", TRUE,
                                    CFileInfoArray::ORDER_PATH_ASC, FALSE, nullptr, nullptr),
                  2)
            << nFolderLength;
        EXPECT_EQ(Paths(arr),
                  (std::vector<std::string>{strLong + "\\sub\\y.txt", strLong + "\\x.txt"}));
        EXPECT_EQ(Contents(arr), (std::vector<std::string>{"y", "x"}));
    }
}

// Under Wine a folder whose Unix path is longer than the 4,096 bytes that Linux takes cannot be
// listed, though its parent lists it: it is made by moving a folder with a subfolder into a deep
// tree.
TEST_F(ScanDirectoryTest, AFolderThatCannotBeListedAddsNothingAndItsSiblingsAreWalked)
{
    std::string strDeep;
    while (m_tree.Root().size() + strDeep.size() < 3600)
        strDeep += std::string(200, static_cast<char>('a' + strDeep.size() / 201)) + "\\";
    const std::string strMoved(250, 'M');
    m_tree.Put(strDeep + "kept.txt", "kept");
    m_tree.Put(strMoved + "\\" + std::string(200, 'U') + "\\lost.txt", "lost");
    m_tree.Put(strMoved + "\\moved.txt", "moved");
    const std::wstring moved = m_tree.WidePath(std::wstring(strMoved.begin(), strMoved.end()));
    const std::wstring movedDeep = m_tree.WidePath(std::wstring(strDeep.begin(), strDeep.end()) +
                                                   std::wstring(strMoved.begin(), strMoved.end()));
    ASSERT_TRUE(MoveFileW(moved.c_str(), movedDeep.c_str()));
    m_tree.Put("0sib\\first.txt", "first");
    m_tree.Put("zsib\\last.txt", "last");

    CFileInfoArray arr;
    EXPECT_EQ(Scan(arr, "*.txt"), 4);
    EXPECT_EQ(Contents(arr), (std::vector<std::string>{"first", "moved", "kept", "last"}));
    // Back within reach, so that the scratch folder can delete it.
    EXPECT_TRUE(MoveFileW(movedDeep.c_str(), moved.c_str()));
}

// A mask that names a folder lists that folder's files; each record names the file listed,
// never a file of the same name in the walked folder, and spells its path as the walk does.
TEST_F(ScanDirectoryTest, AMaskThatNamesAFolderListsItsFilesUnderTheirOwnPaths)
{
    for (const char* pszFile : {"a.txt", "sub\\a.txt", "sub\\b.txt", "sub\\deep\\c.txt"})
        m_tree.AddFile(pszFile);
    const struct
    {
        const char* pszMask;
        BOOL bDescend;
        std::vector<std::string> paths;
    } cases[] = {
        {"sub\\*.txt", FALSE, {"sub\\a.txt", "sub\\b.txt"}},
        {"sub/*.txt", FALSE, {"sub\\a.txt", "sub\\b.txt"}},
        {"sub\\deep\\*", FALSE, {"sub\\deep\\c.txt"}},
        {"deep\\*.txt", TRUE, {"sub\\deep\\c.txt"}},
        {"sub\\deep\\..\\b*", FALSE, {"sub\\deep\\..\\b.txt"}},
    };
    for (const auto& c : cases)
    {
        CFileInfoArray arr;
        EXPECT_EQ(Scan(arr, c.pszMask, CFileInfoArray::ORDER_PATH_ASC, FALSE, c.bDescend),
                  static_cast<int>(c.paths.size()))
            << c.pszMask;
        EXPECT_EQ(Paths(arr), c.paths) << c.pszMask;
    }
}

// Under code page 1252 the best fit of "\u0101" is "a": an ANSI listing would name
// "m\u0101ja.txt" "maja.txt", a path that opens nothing or another file. The code page spells
// it "m?ja.txt", and its record opens it by its UTF-16 path; so does "m\u0105ja.txt", spelt alike.
TEST_F(ScanDirectoryTest, NamesOutsideTheCodePageAreSpeltWithQuestionMarksAndOpenTheirOwnFiles)
{
    ASSERT_EQ(GetACP(), 1252u);
    m_tree.Put("maja.txt", "plain");
    m_tree.Put(L"m\x0101ja.txt", "macron");
    m_tree.Put(L"m\x0105ja.txt", "ogonek");
    m_tree.Put(L"\x043F\x0430\x043F\x043A\x0430\\inner.txt", "inner");

    CFileInfoArray arr;
    ASSERT_EQ(Scan(arr, "*.txt"), 4);
    EXPECT_EQ(Paths(arr),
              (std::vector<std::string>{"?????\\inner.txt", "m?ja.txt", "m?ja.txt", "maja.txt"}));
    std::vector<std::string> contents = Contents(arr);
    std::sort(contents.begin() + 1, contents.begin() + 3);
    EXPECT_EQ(contents, (std::vector<std::string>{"inner", "macron", "ogonek", "plain"}));
}

// Paths drop a name's trailing dot, and trailing blanks at their end: "x.txt." from a Unix file
// system or share would open "x.txt". Each is listed as it is named and opens its own file.
TEST_F(ScanDirectoryTest, ANameEndingInADotOrABlankOpensItsOwnFile)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"x.txt", "plain"},
        {"x.txt.", "dot"},
        {"y.txt", "plain y"},
        {"y.txt ", "blank"},
        {"folder.\\inner.txt", "inner"},
        {"folder\\inner.txt", "plain inner"}};
    for (const auto& [strName, strContent] : files)
        m_tree.Put(std::wstring(strName.begin(), strName.end()), strContent);

    CFileInfoArray arr;
    ASSERT_EQ(Scan(arr, "*.*"), static_cast<int>(files.size()));
    EXPECT_EQ(Paths(arr), (std::vector<std::string>{"folder.\\inner.txt", "folder\\inner.txt",
                                                    "x.txt", "x.txt.", "y.txt", "y.txt "}));
    EXPECT_EQ(Contents(arr), (std::vector<std::string>{"inner", "plain inner", "plain", "dot",
                                                       "plain y", "blank"}));
}

// Wine's hashed short names can be shared by two entries of a folder: no path is built from a
// short name, so each entry opens its own file.
TEST_F(ScanDirectoryTest, EntriesWhoseShortNamesAreSharedEachOpenTheirOwnFile)
{
    ASSERT_EQ(GetACP(), 1252u);
    PutShortNameTwins(m_tree);
    CFileInfoArray arr;
    ASSERT_EQ(Scan(arr, "*.txt"), static_cast<int>(2 * kShortNameTwins.size()));
    const std::vector<std::string> contents = Contents(arr);
    for (const ShortNameTwins& twins : kShortNameTwins)
    {
        EXPECT_EQ(std::count(contents.begin(), contents.end(), twins.PlainContent()), 1)
            << twins.pszPlain;
        EXPECT_EQ(std::count(contents.begin(), contents.end(), twins.UnspellableContent()), 1)
            << twins.nNumber;
    }
}

// Folders typed beyond the ANSI calls' reach whose short names are shared: each is walked by its
// own path and lists its own file.
TEST_F(ScanDirectoryTest, FoldersWhoseShortNamesAreSharedAreEachWalked)
{
    const std::string strInner = "\\" + std::string(150, 'D') + "\\" + std::string(150, 'E') + "\\";
    for (const char* pszTwin : kShortNameTwinFolders)
        m_tree.Put(pszTwin + strInner + "a.txt", pszTwin);
    for (const char* pszTwin : kShortNameTwinFolders)
    {
        CFileInfoArray arr;
        ASSERT_EQ(arr.ScanDirectory((m_tree.Root() + pszTwin + strInner).c_str(), "*.*", TRUE,
                                    CFileInfoArray::ORDER_PATH_ASC, FALSE, nullptr, nullptr),
                  1)
            << pszTwin;
        EXPECT_EQ(Contents(arr), std::vector<std::string>{pszTwin});
    }
}

TEST_F(ScanDirectoryTest, AMissingFolderGivesNoRecords)
{
    CFileInfoArray arr;
    EXPECT_EQ(arr.ScanDirectory((m_tree.Root() + "missing\\").c_str(), "*.*", TRUE,
                                CFileInfoArray::ORDER_PATH_ASC, TRUE, nullptr, nullptr),
              0);
    EXPECT_EQ(arr.GetSize(), 0);
}

TEST_F(ScanDirectoryTest, TheTallyCountsEveryRecordAndIsNeverReset)
{
    m_tree.AddFile("a\\1.txt");
    m_tree.AddFile("2.txt");
    volatile LONG lTally = 100;
    CFileInfoArray arr;
    EXPECT_EQ(arr.ScanDirectory(m_tree.Root().c_str(), "*.txt", TRUE,
                                CFileInfoArray::ORDER_PATH_ASC, TRUE, nullptr, &lTally),
              3);
    EXPECT_EQ(lTally, 103);
}

TEST_F(ScanDirectoryTest, AWalkStartedCancelledListsNothing)
{
    m_tree.AddFile("a.txt");
    m_tree.AddFile("sub\\b.txt");
    const std::atomic<int> nCancel{1};
    CFileInfoArray arr;
    EXPECT_EQ(arr.ScanDirectory(m_tree.Root().c_str(), "*.*", TRUE, CFileInfoArray::ORDER_PATH_ASC,
                                FALSE, &nCancel, nullptr),
              0);
    EXPECT_EQ(arr.GetSize(), 0);
}

TEST_F(ScanDirectoryTest, ACancelUnwindsTheWalkWithoutAnyFurtherFilePass)
{
    m_tree.AddFile("top.txt");
    m_tree.AddFile("a\\mid.txt");
    m_tree.AddFile("a\\b\\deep1.txt");
    m_tree.AddFile("a\\b\\deep2.txt");
    // The flag and the tally share one 32-bit place: the first record found raises the flag.
    std::atomic<int> nCancel{0};
    static_assert(sizeof(nCancel) == sizeof(LONG));
    volatile LONG* plTally = reinterpret_cast<volatile LONG*>(&nCancel);

    CFileInfoArray arr;
    EXPECT_EQ(arr.ScanDirectory(m_tree.Root().c_str(), "*.txt", TRUE,
                                CFileInfoArray::ORDER_PATH_ASC, FALSE, &nCancel, plTally),
              1);
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(Paths(arr)[0].rfind("a\\b\\deep", 0), 0u);

    nCancel = 0;
    CFileInfoArray folders;
    EXPECT_EQ(folders.ScanDirectory(m_tree.Root().c_str(), "*.txt", TRUE,
                                    CFileInfoArray::ORDER_PATH_ASC, TRUE, &nCancel, plTally),
              1);
    EXPECT_EQ(Paths(folders), (std::vector<std::string>{"a"}));
}

// Files whose paths and sizes tie and interleave under every order.
const struct
{
    const char* pszFile;
    int nSize;
} kOrderedFiles[] = {{"b.txt", 3},      {"C.txt", 1},    {"a.txt", 3},
                     {"a\\b.txt", 0},   {"a\\a.txt", 2}, {"sub\\t.txt", 1},
                     {"sub\\T.TXT", 3}, {"x.cpp", 0},    {"a.b\\c.txt", 2}};

TEST_F(ScanDirectoryTest, BatchedFillEqualsInsertingEachArrival)
{
    for (const auto& file : kOrderedFiles)
        m_tree.AddFile(file.pszFile, file.nSize);

    for (int nOrder : {2, 3, 4, 5, 0})
    {
        for (bool bHeldInOrder : {true, false})
        {
            // Held records: an earlier mask's results (ties with the new ones) and, in one
            // variant, a record out of order so that no merge shortcut applies.
            CFileInfoArray expected;
            CFileInfoArray actual;
            Scan(expected, "*.txt", nOrder);
            Scan(actual, "*.txt", nOrder);
            if (!bHeldInOrder)
            {
                CFileInfo stray;
                stray.m_strFullPath = "~stray";
                stray.m_qwSize = 1;
                expected.InsertAt(0, stray);
                actual.InsertAt(0, stray);
            }
            CFileInfoArray arrivals;
            Scan(arrivals, "*.*", kAppend, TRUE);
            for (INT_PTR i = 0; i < arrivals.GetSize(); ++i)
                expected.InsertSorted(arrivals[i], nOrder);

            EXPECT_EQ(Scan(actual, "*.*", nOrder, TRUE), arrivals.GetSize());
            ASSERT_EQ(actual.GetSize(), expected.GetSize());
            for (INT_PTR i = 0; i < actual.GetSize(); ++i)
            {
                EXPECT_STREQ(actual[i].m_strFullPath, expected[i].m_strFullPath)
                    << nOrder << " at " << i;
                EXPECT_EQ(actual[i].m_dwAttrib, expected[i].m_dwAttrib) << nOrder << " at " << i;
            }
        }
    }
}

TEST_F(ScanDirectoryTest, PuttingInOrderEqualsInsertingEachInTurn)
{
    for (const auto& file : kOrderedFiles)
        m_tree.AddFile(file.pszFile, file.nSize);
    CFileInfoArray arrivals;
    Scan(arrivals, "*.*", kAppend, TRUE);

    for (int nOrder : {2, 3, 4, 5, 0})
    {
        CFileInfoArray expected;
        CFileInfoArray actual;
        for (INT_PTR i = 0; i < arrivals.GetSize(); ++i)
        {
            expected.InsertSorted(arrivals[i], nOrder);
            actual.Add(arrivals[i]);
        }
        actual.PutInOrder(nOrder);
        EXPECT_EQ(Paths(actual), Paths(expected)) << nOrder;
    }
}

// Each record as the list shows and keeps it; the access time is left out, since a listing
// may touch a folder's.
std::vector<std::string> Describe(const CFileInfoArray& arr)
{
    std::vector<std::string> records;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        records.push_back(std::string(arr[i].m_strFullPath) + " attrib " +
                          std::to_string(arr[i].m_dwAttrib) + " size " +
                          std::to_string(arr[i].m_qwSize) + " created " +
                          std::to_string(arr[i].m_tCreated.GetTime()) + " written " +
                          std::to_string(arr[i].m_tWritten.GetTime()));
    return records;
}

// The search walks once for all its masks; the result is exactly that of a scan for each
// mask in turn, duplicates of files that several masks match included.
TEST_F(ScanDirectoryTest, OneWalkForSeveralMasksEqualsAScanForEachMaskInTurn)
{
    for (const char* pszFile : {"a.txt", "B.TXT", "c.txtx", "noext", ".profile", "d.cpp", "d.cpp~",
                                "sub\\e.Txt", "sub\\deep\\f.cpp", ".cache\\g.txt", "x.y\\h"})
        m_tree.AddFile(pszFile, 1);
    m_tree.AddFolder("empty");
    const std::vector<std::vector<const char*>> maskSets = {
        {"*.*"},          {"*"},        {"*.txt", "*.cpp"},           {"*.*", "*.txt"},
        {"*.txt", "*.*"}, {"*", "*.*"}, {"b*", "*.*", "*.none", "*"}, {}};
    for (const std::vector<const char*>& masks : maskSets)
        for (int nOrder : {kAppend, int(CFileInfoArray::ORDER_PATH_ASC)})
            for (BOOL bAddFolders : {FALSE, TRUE})
                for (BOOL bDescend : {TRUE, FALSE})
                {
                    std::string strCase = "masks";
                    CFileInfoArray eachMask;
                    int nEachCount = 0;
                    for (const char* pszMask : masks)
                    {
                        strCase += std::string(" ") + pszMask;
                        nEachCount += Scan(eachMask, pszMask, nOrder, bAddFolders, bDescend);
                    }
                    strCase += " order " + std::to_string(nOrder) + " folders " +
                               std::to_string(bAddFolders) + " descend " + std::to_string(bDescend);

                    CFileInfoArray oneWalk;
                    const std::vector<CString> arrMasks(masks.begin(), masks.end());
                    EXPECT_EQ(oneWalk.ScanDirectoryForMasks(m_tree.Root().c_str(), arrMasks,
                                                            bDescend, nOrder, bAddFolders, nullptr,
                                                            nullptr),
                              nEachCount)
                        << strCase;
                    EXPECT_EQ(Describe(oneWalk), Describe(eachMask)) << strCase;
                }
}
} // namespace
