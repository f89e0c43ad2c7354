#include "replace/NumberedFileName.h"

#include <gtest/gtest.h>

namespace
{
TEST(NumberedFileName, NumberGoesInFrontOfTheExtensionOfTheNameOnly)
{
    struct Case
    {
        const char* pszPath;
        unsigned nNumber;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"temp.txt", 0, "temp.txt"},
        {"temp.txt", 1, "temp~1.txt"},
        {"temp.txt", 12, "temp~12.txt"},
        {"C:\\dir.d\\file", 2, "C:\\dir.d\\file~2"},
        {"C:\\dir\\archive.tar.gz", 3, "C:\\dir\\archive.tar~3.gz"},
        {"C:\\dir\\.profile", 4, "C:\\dir\\.profile~4"},
        {"C:name.c", 5, "C:name~5.c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedFileName(c.pszPath, c.nNumber), c.pszExpected) << c.pszPath;
}
} // namespace
