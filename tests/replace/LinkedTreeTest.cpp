// A replace pass over a tree that the Unix side made (tests/replace/linked-tree.sh): a
// folder linked into the tree, a folder linked into itself, a link to a file outside the
// searched folder, a file with two names, names that code page 1252 cannot hold or spells
// like another file's ("māja.txt" by its best fit "maja.txt", beside a "maja.txt"), two
// names that differ only in case, and Unix names that no Windows name is like: with '*' or
// '|' in them, a backslash ("back\slash.txt", beside a folder "back" holding "slash.txt"), a
// trailing dot ("dot.txt.", beside a "dot.txt"), and the names of devices ("nul.txt",
// "com1.txt"), whose paths open the devices, and those with '*', '|' or a backslash, which no
// Windows path can carry: all of these stay as they are. Every file holds "xab"
// ("A.txt" holds "Xab", and the files that the paths of "back\slash.txt" and "dot.txt." lead
// to "yab"); "ab" becomes "aab", so that a file rewritten twice shows one "a" more (a
// replacement that holds its string twice would grow such a file without bound), and one
// rewritten with another's content shows it.
#include "files/FileInfoArray.h"
#include "files/FilePath.h"
#include "replace/FileRewriter.h"
#include "replace/SystemTextForms.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/UnixTree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

std::string ContentOf(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Names FilesIn(const std::string& strFolder)
{
    Names names;
    WIN32_FIND_DATAA entry;
    const HANDLE hFind = FindFirstFileA((strFolder + "*").c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    do
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(entry.cFileName);
    while (FindNextFileA(hFind, &entry));
    FindClose(hFind);
    return names;
}

std::string FinalPathOf(const std::string& strPath)
{
    const HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    char szFinal[MAX_PATH] = "";
    if (hFile != INVALID_HANDLE_VALUE)
    {
        GetFinalPathNameByHandleA(hFile, szFinal, MAX_PATH, VOLUME_NAME_DOS);
        CloseHandle(hFile);
    }
    return szFinal;
}

DWORD NamesOf(const std::string& strPath)
{
    BY_HANDLE_FILE_INFORMATION information = {};
    const HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        GetFileInformationByHandle(hFile, &information);
        CloseHandle(hFile);
    }
    return information.nNumberOfLinks;
}

TEST(LinkedTree, EveryFileGetsTheReplacementOnceAndEveryLinkStaysALink)
{
    const std::string strTree = UnixTreeFolder("TARVELO_LINKED_TREE");
    const std::string strReal = strTree + "searched\\real\\";
    const std::string strOutside = strTree + "outside\\";
    CScratchFolder workingFolder;
    CCurrentDirectory inWorkingFolder(workingFolder.Root());

    CFileInfoArray files;
    files.ScanDirectory((strTree + "searched\\").c_str(), "*.txt", TRUE,
                        CFileInfoArray::ORDER_PATH_ASC, FALSE, nullptr, nullptr);
    const std::atomic<bool> bCancel{false};
    CFileRewriter rewriter(bCancel);
    const TextForms forms = SystemTextForms("ab", "aab");
    int nRewritten = 0;
    Names paths;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
    {
        paths.push_back(static_cast<const char*>(files[i].m_strFullPath));
        nRewritten += rewriter.ReplaceInFile(files[i].OpenPath().c_str(), forms);
    }

    // The linked folder is listed as well as the real one (its link to itself is not walked
    // round), and names are spelt as the code page spells them, '?' for what it lacks.
    const std::string strSearched = strTree + "searched\\";
    for (std::string& strPath : paths)
        strPath.erase(0, strSearched.size());
    EXPECT_EQ(paths, (Names{"?????\\inner.txt",
                            "case\\A.txt",
                            "case\\a.txt",
                            "fit\\m?ja.txt",
                            "fit\\maja.txt",
                            "linked\\a.txt",
                            "linked\\flink.txt",
                            "linked\\hard1.txt",
                            "linked\\hard2.txt",
                            "linked\\privet-??????.txt",
                            "odd\\back?slash.txt",
                            "odd\\back\\slash.txt",
                            "odd\\com1.txt",
                            "odd\\dot.txt",
                            "odd\\dot.txt.",
                            "odd\\nul.txt",
                            "odd\\pipe|.txt",
                            "odd\\star*.txt",
                            "real\\a.txt",
                            "real\\flink.txt",
                            "real\\hard1.txt",
                            "real\\hard2.txt",
                            "real\\privet-??????.txt"}));
    EXPECT_EQ(nRewritten, 12);
    const std::string strCyrillicFolder = strTree + "searched\\____~KE1\\";
    for (const std::string& strPath :
         {strReal + "a.txt", strReal + "hard1.txt", strReal + "hard2.txt", strReal + "PRIV~AZY.TXT",
          strOutside + "t.txt", strCyrillicFolder + "inner.txt"})
        EXPECT_EQ(ContentOf(strPath), "xaab") << strPath;
    EXPECT_EQ(FinalPathOf(strReal + "flink.txt"), "\\\\?\\" + strOutside + "t.txt");
    EXPECT_EQ(NamesOf(strReal + "hard2.txt"), 2u);

    // Nothing left beside any file, nor where the working file was made.
    EXPECT_EQ(FilesIn(strReal),
              (Names{"a.txt", "flink.txt", "hard1.txt", "hard2.txt", "privet-??????.txt"}));
    EXPECT_EQ(FilesIn(strOutside), Names{"t.txt"});
    EXPECT_EQ(FilesIn(strCyrillicFolder), Names{"inner.txt"});
    EXPECT_EQ(workingFolder.Files(), Names{});
}

// Small file systems mounted in the tree (tests/replace/linked-tree.sh) give files and folders
// identities that they share: every folder is walked, the one beside through the link to it
// too, and every file is rewritten once.
TEST(LinkedTree, FilesOfSmallFileSystemsWithSharedIdentitiesAreEachRewrittenOnce)
{
    const std::string strMounts = UnixTreeFolder("TARVELO_LINKED_TREE") + "mounts\\";
    CScratchFolder workingFolder;
    CCurrentDirectory inWorkingFolder(workingFolder.Root());
    CFileInfoArray files;
    files.ScanDirectory(strMounts.c_str(), "*.txt", TRUE, CFileInfoArray::ORDER_PATH_ASC, FALSE,
                        nullptr, nullptr);
    const std::atomic<bool> bCancel{false};
    CFileRewriter rewriter(bCancel);
    const TextForms forms = SystemTextForms("ab", "aab");
    Names paths;
    int nRewritten = 0;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
    {
        const std::string strPath(files[i].m_strFullPath);
        nRewritten += rewriter.ReplaceInFile(files[i].OpenPath().c_str(), forms);
        paths.push_back(strPath.substr(strMounts.size()));
    }
    EXPECT_EQ(paths, (Names{"beside\\f.txt", "outer\\f.txt", "outer\\inner\\f.txt",
                            "outer\\to-beside\\f.txt"}));
    EXPECT_EQ(nRewritten, 3);
    for (const char* pszFile : {"beside\\f.txt", "outer\\f.txt", "outer\\inner\\f.txt"})
        EXPECT_EQ(ContentOf(strMounts + pszFile), "xaab") << pszFile;
}

// Files of modes 0600, 0640, 0700 and 0755: the Unix side checks that each keeps its mode.
TEST(LinkedTree, EveryFileKeepsItsUnixMode)
{
    const std::string strModes = UnixTreeFolder("TARVELO_LINKED_TREE") + "modes\\";
    CScratchFolder workingFolder;
    CCurrentDirectory inWorkingFolder(workingFolder.Root());
    const std::atomic<bool> bCancel{false};
    CFileRewriter rewriter(bCancel);
    Names names = FilesIn(strModes);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"m600.txt", "m640.txt", "m700.txt", "m755.txt"}));
    for (const std::string& strName : names)
    {
        EXPECT_TRUE(rewriter.ReplaceInFile(FilePath::Widened((strModes + strName).c_str()).c_str(),
                                           SystemTextForms("ab", "aab")))
            << strName;
        EXPECT_EQ(ContentOf(strModes + strName), "xaab") << strName;
    }
    EXPECT_EQ(FilesIn(strModes).size(), names.size());
}
} // namespace
