/*
 * Checks that inserting a whole batch of arrivals gives the same list as inserting them one at a
 * time. InsertAsBatch runs the code under test and InsertOneByOne is the plain model it is
 * compared with, first on a small worked case, then on random ones. The binary-style question of
 * where one record belongs is tested separately through FirstNotBefore.
 */
#include "files/OrderedInsertion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
struct Record
{
    int nKey;
    // Not looked at by the orders below, only by operator==, so a wrong order among equal keys
    // still fails a comparison.
    int nArrival;
    bool operator==(const Record& other) const
    {
        return nKey == other.nKey && nArrival == other.nArrival;
    }
};

const auto kAscending = [](const Record& a, const Record& b) { return a.nKey < b.nKey; };
const auto kDescending = [](const Record& a, const Record& b) { return a.nKey > b.nKey; };

// What inserting before the first record that passes the order's inclusive test gives,
// written out independently of the code under test.
template <class Less>
std::vector<Record> InsertOneByOne(std::vector<Record> held, const std::vector<Record>& arrivals,
                                   Less less)
{
    for (const Record& rec : arrivals)
    {
        auto it = held.begin();
        // An equal key stops the scan, which puts the newcomer before its ties. If the held
        // records are unsorted, the first one that stops it decides, whatever follows.
        while (it != held.end() && less(*it, rec))
            ++it;
        held.insert(it, rec);
    }
    return held;
}

template <class Less>
std::vector<Record> InsertAsBatch(std::vector<Record> held, const std::vector<Record>& arrivals,
                                  Less less)
{
    const std::size_t nOld = held.size();
    // InsertArrivals works in place on one block: held records first, then the arrivals in order
    // of arrival, with nOld marking where they begin.
    held.insert(held.end(), arrivals.begin(), arrivals.end());
    OrderedInsertion::InsertArrivals(held.data(), nOld, held.size(), less);
    return held;
}

std::vector<Record> RandomRecords(std::mt19937& random, int nCount, int nKeys, int nFirstArrival)
{
    std::vector<Record> records;
    for (int i = 0; i < nCount; ++i)
        records.push_back(
            {static_cast<int>(random() % static_cast<unsigned>(nKeys)), nFirstArrival + i});
    return records;
}

TEST(OrderedInsertionTest, EqualKeysStandInReverseArrivalBeforeHeldOnes)
{
    const std::vector<Record> held = {{1, 0}, {2, 1}, {2, 2}, {3, 3}};
    const std::vector<Record> arrivals = {{2, 10}, {0, 11}, {2, 12}, {3, 13}, {4, 14}};
    const std::vector<Record> expected = {{0, 11}, {1, 0},  {2, 12}, {2, 10}, {2, 1},
                                          {2, 2},  {3, 13}, {3, 3},  {4, 14}};
    EXPECT_EQ(InsertAsBatch(held, arrivals, kAscending), expected);
    EXPECT_EQ(InsertOneByOne(held, arrivals, kAscending), expected);
}

TEST(OrderedInsertionTest, BatchEqualsOneAtATimeForHeldRecordsInAnyOrder)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 300; ++round)
    {
        const int nKeys = 1 + round % 7; // few keys: many ties
        std::vector<Record> held = RandomRecords(random, round % 13, nKeys, 0);
        const std::vector<Record> arrivals = RandomRecords(random, round % 29, nKeys, 100);
        // Odd rounds sort upwards and even ones downwards, yet both orders are tried below, so one
        // of them also meets records sorted against it.
        if (round % 3 != 0) // two rounds in three start from what ordered insertion leaves
            held = InsertOneByOne({}, held, round % 2 ? kAscending : kDescending);
        EXPECT_EQ(InsertAsBatch(held, arrivals, kAscending),
                  InsertOneByOne(held, arrivals, kAscending))
            << "round " << round;
        EXPECT_EQ(InsertAsBatch(held, arrivals, kDescending),
                  InsertOneByOne(held, arrivals, kDescending))
            << "round " << round;
    }
}

TEST(OrderedInsertionTest, FirstNotBeforeFindsTheInsertionPlace)
{
    // Key 3 gives 1, the first of its twins; key 4 passes both and gives 3; key 6 passes all and
    // gives 4, the count.
    const Record records[] = {{1, 0}, {3, 1}, {3, 2}, {5, 3}};
    struct Case
    {
        int nKey;
        std::size_t nIndex;
    } const cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 3}, {6, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(OrderedInsertion::FirstNotBefore(records, 4, Record{c.nKey, 9}, kAscending),
                  c.nIndex)
            << c.nKey;
    EXPECT_EQ(OrderedInsertion::FirstNotBefore(records, 0, Record{0, 9}, kAscending), 0u);
}
} // namespace
