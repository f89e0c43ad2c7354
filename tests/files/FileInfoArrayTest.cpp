/*
 * Checks how a CFileInfo is filled from a directory entry and where InsertSorted puts records in a
 * CFileInfoArray. The order code passed with each insertion decides the place: four codes sort by
 * path or size, up or down, and the others tried here append. Records go in scrambled, and Paths
 * reads the list back in its final order. Ties must stand newest first, so twins carry a second
 * field that tells them apart.
 */
#include "files/FileInfoArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
CFileInfo Record(const char* pszPath, ULONGLONG qwSize = 0)
{
    CFileInfo rec;
    rec.m_strFullPath = pszPath;
    rec.m_qwSize = qwSize;
    return rec;
}

std::vector<std::string> Paths(const CFileInfoArray& arr)
{
    std::vector<std::string> paths;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        paths.emplace_back(arr[i].m_strFullPath);
    return paths;
}

// Midnight UTC of the given day. The weekday can stay 0 because SystemTimeToFileTime ignores it.
FILETIME FileTimeOf(WORD wYear, WORD wMonth, WORD wDay)
{
    const SYSTEMTIME broken = {wYear, wMonth, 0, wDay, 0, 0, 0, 0};
    FILETIME fileTime = {};
    EXPECT_TRUE(SystemTimeToFileTime(&broken, &fileTime));
    return fileTime;
}

TEST(FileInfoTest, FreshAndFilledRecords)
{
    CFileInfo rec;
    EXPECT_EQ(rec.m_dwTag, 0u);
    EXPECT_STREQ(rec.m_strFullPath, "");
    EXPECT_EQ(rec.m_dwAttrib, 0xFFFFFFFFu);
    EXPECT_EQ(rec.m_qwSize, 0u);
    EXPECT_EQ(rec.m_tCreated.GetTime(), 0);
    EXPECT_EQ(rec.m_tAccessed.GetTime(), 0);
    EXPECT_EQ(rec.m_tWritten.GetTime(), 0);
    EXPECT_EQ(rec.m_dwSpareA, 0u);
    EXPECT_EQ(rec.m_dwSpareB, 0xFFFFFFFFu);
    EXPECT_EQ(rec.m_qwSpare, 0u);

    WIN32_FIND_DATAA fd = {};
    fd.dwFileAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
    fd.nFileSizeHigh = 0x12;
    // The low half has its top bit set, so joining the halves with a sign extension would spoil
    // the high one: 0x12 and 0x80000001 must give 0x1280000001.
    fd.nFileSizeLow = 0x80000001;
    fd.ftCreationTime = FileTimeOf(1850, 6, 1); // before 1900: 0
    fd.ftLastAccessTime = FileTimeOf(2000, 1, 1);
    fd.ftLastWriteTime = FileTimeOf(1970, 1, 2);
    lstrcpyA(fd.cFileName, "name.txt");
    // Values unlike those of a fresh record show what a refill touches: the first two spares must
    // survive, while m_qwSpare and the creation time must go back to 0.
    rec.m_dwSpareA = 7;
    rec.m_dwSpareB = 8;
    rec.m_qwSpare = 9;
    rec.m_tCreated = CTime(123);
    rec.FillFromFindData(fd, CString("C:\\dir\\"), 42);

    EXPECT_EQ(rec.m_dwTag, 42u);
    EXPECT_STREQ(rec.m_strFullPath, "C:\\dir\\name.txt");
    EXPECT_EQ(rec.m_dwAttrib, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(rec.m_qwSize, 0x1280000001ULL);
    EXPECT_EQ(rec.m_tCreated.GetTime(), 0);
    EXPECT_EQ(rec.m_tAccessed.GetTime(), 946684800); // runs with TZ=UTC
    EXPECT_EQ(rec.m_tWritten.GetTime(), 86400);
    EXPECT_EQ(rec.m_dwSpareA, 7u);
    EXPECT_EQ(rec.m_dwSpareB, 8u);
    EXPECT_EQ(rec.m_qwSpare, 0u);
}

TEST(FileInfoArrayTest, EmptyListTakesTheFirstRecordAtZeroForEveryCode)
{
    for (int nOrder : {-1, 0, 1, 2, 3, 4, 5, 6})
    {
        CFileInfoArray arr;
        CFileInfo rec = Record("x");
        EXPECT_EQ(arr.InsertSorted(rec, nOrder), 0) << nOrder;
        EXPECT_EQ(arr.GetSize(), 1);
    }
}

TEST(FileInfoArrayTest, CodesWithoutAnOrderAppend)
{
    for (int nOrder : {-1, 0, 1, 6})
    {
        CFileInfoArray arr;
        const char* arrivals[] = {"c", "a", "b", "a"};
        for (int i = 0; i < 4; ++i)
        {
            CFileInfo rec = Record(arrivals[i]);
            EXPECT_EQ(arr.InsertSorted(rec, nOrder), i);
        }
        EXPECT_EQ(Paths(arr), (std::vector<std::string>{"c", "a", "b", "a"})) << nOrder;
    }
}

TEST(FileInfoArrayTest, PathsOrderByUnsignedByteAndTiesByReverseArrival)
{
    // '.' (0x2E) sorts before '\' (0x5C), so "d\a.txt" comes before "d\a\z.txt", and 'B' comes
    // before 'a' since case is not folded. Byte 0xE9 must come last when ascending; as a signed
    // char it would be negative and come first.
    const char* arrivals[] = {"d\\t.txt",      "d\\a.txt",    "d\\a\\z.txt", "d\\B.TXT",
                              "d\\sub\\x.txt", "d\\\xE9.txt", "d\\a.txt"};
    struct Case
    {
        int nOrder;
        std::vector<std::string> expected;
    } const cases[] = {
        {CFileInfoArray::ORDER_PATH_ASC,
         {"d\\B.TXT", "d\\a.txt", "d\\a.txt", "d\\a\\z.txt", "d\\sub\\x.txt", "d\\t.txt",
          "d\\\xE9.txt"}},
        {CFileInfoArray::ORDER_PATH_DESC,
         {"d\\\xE9.txt", "d\\t.txt", "d\\sub\\x.txt", "d\\a\\z.txt", "d\\a.txt", "d\\a.txt",
          "d\\B.TXT"}},
    };
    for (const Case& c : cases)
    {
        CFileInfoArray arr;
        for (int i = 0; i < 7; ++i)
        {
            CFileInfo rec = Record(arrivals[i], static_cast<ULONGLONG>(i));
            arr.InsertSorted(rec, c.nOrder);
        }
        EXPECT_EQ(Paths(arr), c.expected) << c.nOrder;
        // The second "d\a.txt" (size 6) arrived last and stands before the first (size 1).
        const INT_PTR nFirstTwin = c.nOrder == CFileInfoArray::ORDER_PATH_ASC ? 1 : 4;
        EXPECT_EQ(arr[nFirstTwin].m_qwSize, 6u);
        EXPECT_EQ(arr[nFirstTwin + 1].m_qwSize, 1u);
    }
}

TEST(FileInfoArrayTest, SizesOrderByAllSixtyFourBitsAndTiesByReverseArrival)
{
    // The low halves alone would order these wrongly: 0x100000000 would count as 0 and come before
    // 5. Ascending, the indexes run 0, 0, 2, 0, 2: the last record equals record 0, which by then
    // stands at 2 behind "3" and "1", and takes that place.
    const ULONGLONG sizes[] = {0x100000000ULL, 0xFFFFFFFFULL, 0x200000001ULL, 5, 0x100000000ULL};
    struct Case
    {
        int nOrder;
        std::vector<std::string> expected;
        std::vector<int> expectedIndexes;
    } const cases[] = {
        {CFileInfoArray::ORDER_SIZE_ASC, {"3", "1", "4", "0", "2"}, {0, 0, 2, 0, 2}},
        {CFileInfoArray::ORDER_SIZE_DESC, {"2", "4", "0", "1", "3"}, {0, 1, 0, 3, 1}},
    };
    for (const Case& c : cases)
    {
        CFileInfoArray arr;
        std::vector<int> indexes;
        for (int i = 0; i < 5; ++i)
        {
            CFileInfo rec = Record(std::to_string(i).c_str(), sizes[i]);
            indexes.push_back(arr.InsertSorted(rec, c.nOrder));
        }
        EXPECT_EQ(Paths(arr), c.expected) << c.nOrder;
        EXPECT_EQ(indexes, c.expectedIndexes) << c.nOrder;
    }
}

TEST(FileInfoArrayTest, ClearingKeepsTheStepOfFifty)
{
    CFileInfoArray arr;
    for (int round = 0; round < 2; ++round)
    {
        CFileInfo rec = Record("x");
        arr.InsertSorted(rec, CFileInfoArray::ORDER_PATH_ASC);
        // Taken after the first insertion, so that a block exists. The next 49 records must fit in
        // it, and the 51st must move the list to another.
        const CFileInfo* pBlock = arr.GetData();
        for (int i = 1; i < 50; ++i)
            arr.InsertSorted(rec, CFileInfoArray::ORDER_PATH_ASC);
        EXPECT_EQ(arr.GetData(), pBlock);
        arr.InsertSorted(rec, CFileInfoArray::ORDER_PATH_ASC);
        EXPECT_NE(arr.GetData(), pBlock);
        // The second round starts from this emptied list, so it fails if clearing loses the step.
        arr.SetSize(0, -1);
        EXPECT_EQ(arr.GetSize(), 0);
    }
}
} // namespace
