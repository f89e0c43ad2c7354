#pragma once

#include <cstddef>

// Where the replacement scan puts its bytes: the working file, through a buffer.
class CByteSink
{
public:
    virtual ~CByteSink() = default;

    // Returns false when the bytes could not all be taken.
    virtual bool Write(const char* pData, size_t nLength) = 0;
};
