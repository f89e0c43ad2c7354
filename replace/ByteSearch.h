#pragma once

#include "replace/ByteLanes.h"

#include <cstddef>

inline namespace TARVELO_LANES_FORM
{

// The index of the first byte in [nFrom, nEnd) equal to the given byte (or to one of the given
// bytes), or nEnd. They look at a register of bytes at a time (see ByteLanes.h): line ends and
// control bytes are rare in text, and the runtime's memchr is a plain byte loop under Wine.
size_t FindByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char ch);
size_t FindEitherByte(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA,
                      unsigned char chB);
size_t FindAnyOf(const char* pData, size_t nFrom, size_t nEnd, unsigned char chA, unsigned char chB,
                 unsigned char chC);

// The index of the first LF in [nFrom, nEnd) that does not follow a CR, or nEnd; chBefore is
// the byte in front of pData[nFrom]. Text with CR LF line ends is crossed without a stop.
size_t FindBareLineFeed(const char* pData, size_t nFrom, size_t nEnd, char chBefore);
} // namespace TARVELO_LANES_FORM
