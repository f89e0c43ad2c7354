#include "files/EntryName.h"

#include <gtest/gtest.h>

namespace
{
TEST(EntryName, ANameOutsideTheCodePageGivesWayToTheShortName)
{
    struct Case
    {
        const char* pszName;
        const char* pszShortName;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"privet-??????.txt", "PRIV~AZY.TXT", "PRIV~AZY.TXT"},    {"?????", "____~KE1", "____~KE1"},
        {"a long name.text", "ALONGN~1.TEX", "a long name.text"}, {"plain.txt", "", "plain.txt"},
        {"privet-??????.txt", "", "privet-??????.txt"},
    };
    for (const Case& c : cases)
    {
        WIN32_FIND_DATAA entry = {};
        lstrcpyA(entry.cFileName, c.pszName);
        lstrcpyA(entry.cAlternateFileName, c.pszShortName);
        EXPECT_STREQ(EntryName(entry), c.pszExpected) << c.pszName;
    }
}
} // namespace
