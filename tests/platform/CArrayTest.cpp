/*
 * Exercises CArray with plain ints, CString and an element type that counts its live instances.
 * The count rises in each of that type's constructors and falls in its destructor, so a test can
 * compare it with the number of elements the arrays should hold. The count is shared by the tests,
 * so arrays must be destroyed before a test ends or the next one starts from a wrong number. Where
 * storage matters, the address from GetData is compared before and after an insertion to see
 * whether the block moved.
 */
#include "platform/CArray.h"
#include "platform/CString.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// Counts live objects so that leaks and double destruction show.
struct Tracked
{
    static int s_nLive;
    // -1 marks an element that was default-constructed, which tells filled gaps from elements that
    // were added.
    int nValue = -1;

    Tracked() { ++s_nLive; }
    Tracked(int n) : nValue(n) { ++s_nLive; }
    Tracked(const Tracked& other) : nValue(other.nValue) { ++s_nLive; }
    // Assignment makes no object, so it leaves the count alone.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --s_nLive; }
};
int Tracked::s_nLive = 0;

using CTrackedArray = CArray<Tracked, const Tracked&>;

std::vector<int> Values(const CTrackedArray& arr)
{
    std::vector<int> values;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        values.push_back(arr[i].nValue);
    return values;
}

TEST(CArrayTest, StorageGrowsByTheStepAndClearingKeepsTheStep)
{
    CArray<int, int> arr;
    arr.SetSize(0, 50);
    for (int round = 0; round < 2; ++round)
    {
        arr.Add(0);
        const int* pBlock = arr.GetData();
        for (int i = 1; i < 50; ++i)
            arr.Add(i);
        EXPECT_EQ(arr.GetData(), pBlock) << "the first element reserves room for 50";
        arr.Add(50);
        EXPECT_NE(arr.GetData(), pBlock) << "the 51st element moves the block";
        const int* pGrown = arr.GetData();
        for (int i = 51; i < 100; ++i)
            arr.Add(i);
        EXPECT_EQ(arr.GetData(), pGrown) << "room grows by 50 more";
        EXPECT_EQ(arr.GetSize(), 100);
        EXPECT_EQ(arr[99], 99);

        // A step of -1 keeps the step of 50, so the second round must see the same growth as the
        // first.
        arr.SetSize(0, -1);
        EXPECT_TRUE(arr.IsEmpty());
        EXPECT_EQ(arr.GetData(), nullptr);
    }
}

TEST(CArrayTest, InsertAtMovesTheTailUp)
{
    CTrackedArray arr;
    for (int i = 0; i < 4; ++i)
        arr.Add(Tracked(i));
    arr.InsertAt(0, Tracked(10));
    // 10 0 1 2 3 takes two 11s at index 3, before the 2.
    arr.InsertAt(3, Tracked(11), 2);
    arr.InsertAt(arr.GetSize(), Tracked(12));
    // The array has 8 elements here, so index 9 leaves a gap at 8, which is filled with a default
    // element of value -1.
    arr.InsertAt(arr.GetSize() + 1, Tracked(13));
    EXPECT_EQ(Values(arr), (std::vector<int>{10, 0, 1, 11, 11, 2, 3, 12, -1, 13}));
    EXPECT_EQ(Tracked::s_nLive, 10);
}

TEST(CArrayTest, InsertingOneOfItsOwnElementsSurvivesTheMove)
{
    CArray<CString, const CString&> arr;
    arr.SetSize(0, 1); // every insertion moves the block
    arr.Add(CString("first"));
    arr.Add(CString("second"));
    // The argument refers into the block that this insertion replaces, so its value must outlive
    // the old block. The result is second, first, second.
    arr.InsertAt(0, arr[1]);
    arr.InsertAt(1, arr[2], 2);
    ASSERT_EQ(arr.GetSize(), 5);
    const char* expected[] = {"second", "second", "second", "first", "second"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(arr[i], expected[i]);
}

TEST(CArrayTest, ShrinkingAndClearingDestroyEveryElement)
{
    {
        CTrackedArray arr;
        arr.SetSize(5, 2);
        EXPECT_EQ(Tracked::s_nLive, 5);
        arr.SetSize(2);
        EXPECT_EQ(Tracked::s_nLive, 2);
        arr[1].nValue = 7;
        EXPECT_EQ(std::as_const(arr)[1].nValue, 7);
        arr.SetSize(0);
        EXPECT_EQ(Tracked::s_nLive, 0);
        // The array leaves its scope with three elements, so the count after the block checks the
        // destructor.
        arr.SetSize(3);
    }
    EXPECT_EQ(Tracked::s_nLive, 0);
}
TEST(CArrayTest, SwapExchangesBlocksAndStepsWithoutMovingAnElement)
{
    {
        CTrackedArray full;
        full.SetSize(3, 7);
        full[2].nValue = 2;
        const Tracked* pElement = &full[2];
        CTrackedArray empty;
        empty.SetSize(0, 50);

        empty.Swap(full);
        // The element keeps its address only if the block itself changes hands.
        EXPECT_EQ(&empty[2], pElement);
        EXPECT_EQ(Values(empty), (std::vector<int>{-1, -1, 2}));
        EXPECT_TRUE(full.IsEmpty());
        EXPECT_EQ(Tracked::s_nLive, 3);

        // Each keeps the other's step: the first element reserves room for 50.
        full.Add(Tracked(0));
        const Tracked* pBlock = full.GetData();
        for (int i = 1; i < 50; ++i)
            full.Add(Tracked(i));
        EXPECT_EQ(full.GetData(), pBlock);
    }
    EXPECT_EQ(Tracked::s_nLive, 0);
}
} // namespace
