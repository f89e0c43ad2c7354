#pragma once

#include <algorithm>
#include <cstddef>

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
        // held records with that key: reversed, sorted stably and merged in front.
        T* pArrivals = pRecords + nOld;
        T* pEnd = pRecords + nTotal;
        std::reverse(pArrivals, pEnd);
        std::stable_sort(pArrivals, pEnd, less);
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
