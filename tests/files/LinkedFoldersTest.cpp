// The walk through folders linked into the tree (tests/files/linked-folders.sh): a/ holds
// x.txt, deep/y.txt, "self" (a link to a/) and "up" (a link to the tree); "b" is a link to a/.
// Walked round, the two links in a/ would double the walk at each turn until the paths grew
// too long.
#include "files/FileInfoArray.h"
#include "tests/support/UnixTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Paths = std::vector<std::string>;

struct WalkCase
{
    const char* pszStart; // below the tree
    const char* pszPattern;
    BOOL bAddFolders;
    Paths expected; // below the start
};

Paths ScanFrom(const std::string& strStart, const WalkCase& walk)
{
    CFileInfoArray files;
    files.ScanDirectory(strStart.c_str(), walk.pszPattern, TRUE, CFileInfoArray::ORDER_PATH_ASC,
                        walk.bAddFolders, nullptr, nullptr);
    Paths paths;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        paths.push_back(std::string(files[i].m_strFullPath).substr(strStart.size()));
    return paths;
}

TEST(LinkedFolders, AreWalkedLikeAnyFolderButNeverBackIntoAFolderTheWalkIsIn)
{
    const std::string strTree = UnixTreeFolder("TARVELO_LINKED_FOLDERS");
    const WalkCase cases[] = {
        // "b" is walked like a/; neither walk goes back in through "self" or "up".
        {"",
         "*.txt",
         FALSE,
         {"a\\deep\\y.txt", "a\\x.txt", "b\\deep\\y.txt", "b\\x.txt", "top.txt"}},
        // From a/, "up" leads out to the tree, whose "a" and "b" lead back in.
        {"a\\", "*.txt", FALSE, {"deep\\y.txt", "up\\top.txt", "x.txt"}},
        {"b\\", "*.txt", FALSE, {"deep\\y.txt", "up\\top.txt", "x.txt"}},
        // A link that is not walked is still listed as the folder it is.
        {"",
         "*.none",
         TRUE,
         {"a", "a\\deep", "a\\self", "a\\up", "b", "b\\deep", "b\\self", "b\\up"}},
    };
    for (const WalkCase& walk : cases)
        EXPECT_EQ(ScanFrom(strTree + walk.pszStart, walk), walk.expected)
            << "from '" << walk.pszStart << "'";
}
} // namespace
