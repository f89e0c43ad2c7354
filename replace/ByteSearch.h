#pragma once

#include <cstddef>

// The index of the first byte in [nFrom, nEnd) equal to the given byte (or to one of the given
// bytes), or nEnd. They look at eight bytes at a time: line ends and control bytes are rare in
// text, and the runtime's memchr is a plain byte loop under Wine.
size_t FindByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char ch);
size_t FindEitherByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA,
                      unsigned char chB);
size_t FindAnyOf(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA, unsigned char chB,
                 unsigned char chC);
