#pragma once

#include <cstddef>

// Where the replacement scan takes its bytes from: a file, a line-end translation in front of
// a file, or memory in the tests.
class CByteSource
{
public:
    virtual ~CByteSource() = default;

    // Fills up to nCapacity bytes and tells how many in nGot; nGot == 0 means the end.
    // Returns false when the source failed, after which nothing more is read from it.
    virtual bool Read(char* pBuffer, size_t nCapacity, size_t& nGot) = 0;
};
