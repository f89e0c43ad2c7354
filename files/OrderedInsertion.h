#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

// Ordered insertion over a plain block of records, free of any platform type so that it
// builds and is tested everywhere. `less(a, b)` is the strict order of one order code: a
// record goes before the first record that is not less than it, so records with equal keys
// end up in the reverse of their arrival order.
namespace OrderedInsertion
{
template <class T, class Less>
std::size_t FirstNotBefore(const T* pRecords, std::size_t nCount, const T& rec, Less less)
{
    std::size_t i = 0;
    while (i < nCount && less(pRecords[i], rec))
        ++i;
    return i;
}

// Rearranges pRecords[0, order.size()) so that position i receives the record that stood at
// order[i], moving each record once; order is used up.
template <class T> void Permute(T* pRecords, std::vector<std::size_t>& order)
{
    for (std::size_t nStart = 0; nStart < order.size(); ++nStart)
    {
        if (order[nStart] == nStart)
            continue;
        T held = std::move(pRecords[nStart]);
        std::size_t nHole = nStart;
        while (order[nHole] != nStart)
        {
            const std::size_t nSource = order[nHole];
            pRecords[nHole] = std::move(pRecords[nSource]);
            order[nHole] = nHole;
            nHole = nSource;
        }
        pRecords[nHole] = std::move(held);
        order[nHole] = nHole;
    }
}

template <class T, class Less> bool IsOrdered(const T* pRecords, std::size_t nCount, Less less)
{
    for (std::size_t i = 1; i < nCount; ++i)
        if (less(pRecords[i], pRecords[i - 1]))
            return false;
    return true;
}

// pRecords[0, nOld) are the records already held, pRecords[nOld, nTotal) new ones in arrival
// order. Rearranges the block into exactly what inserting the new records one at a time
// with FirstNotBefore gives. When the held records are in order that result is a stable
// merge, done in O(n log n); otherwise each new record is inserted on its own.
template <class T, class Less>
void InsertArrivals(T* pRecords, std::size_t nOld, std::size_t nTotal, Less less)
{
    if (IsOrdered(pRecords, nOld, less))
    {
        // Later arrivals go before earlier ones with the same key, and all of them before
        // held records with that key: sorted so and merged in front. Sorting their indexes
        // moves each record once, where a merge sort of the records would move them at each
        // of its steps and hold half of them in a buffer.
        T* pArrivals = pRecords + nOld;
        T* pEnd = pRecords + nTotal;
        std::vector<std::size_t> order(nTotal - nOld);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return less(pArrivals[a], pArrivals[b]) || (!less(pArrivals[b], pArrivals[a]) && a > b);
        });
        Permute(pArrivals, order);
        std::rotate(pRecords, pArrivals, pEnd);
        std::inplace_merge(pRecords, pRecords + (nTotal - nOld), pEnd, less);
        return;
    }
    for (std::size_t nHeld = nOld; nHeld < nTotal; ++nHeld)
    {
        const std::size_t nIndex = FirstNotBefore(pRecords, nHeld, pRecords[nHeld], less);
        std::rotate(pRecords + nIndex, pRecords + nHeld, pRecords + nHeld + 1);
    }
}
} // namespace OrderedInsertion
