#include "files/SearchJob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Split(const char* pszMasks)
{
    std::vector<std::string> masks;
    for (const CString& strMask : SplitMasks(pszMasks))
        masks.emplace_back(strMask, static_cast<size_t>(strMask.GetLength()));
    return masks;
}

// Blanks around a mask are the typist's, pasted line breaks too; within a mask they are part
// of the names it matches. A byte of the code page's upper half is no blank, even where the
// code page shows it as one (0xA0 in code page 1252).
TEST(SplitMasks, TakesThePiecesBetweenSemicolonsWithoutTheirBlanksAndLeavesOutEmptyOnes)
{
    struct Case
    {
        const char* pszMasks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"*.txt", {"*.txt"}},
        {"*.txt; *.cpp", {"*.txt", "*.cpp"}},
        {"a;;b", {"a", "b"}},
        {"*.log;", {"*.log"}},
        {";*.log", {"*.log"}},
        {" ; ", {}},
        {"", {}},
        {";;", {}},
        {"\t*.txt\r\n;\v\f*.cpp ", {"*.txt", "*.cpp"}},
        {"  my notes*.txt  ", {"my notes*.txt"}},
        {"\xA0*.txt\xA0", {"\xA0*.txt\xA0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.pszMasks), c.expected) << '"' << c.pszMasks << '"';
}
} // namespace
