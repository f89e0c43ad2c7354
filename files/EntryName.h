#pragma once

#include <windows.h>

// The name to join to its folder's path for a listed entry. An ANSI listing shows every
// character that the code page cannot hold as '?', which no real name has, and no call opens
// such a path: such an entry is named by its short name where it has one.
const char* EntryName(const WIN32_FIND_DATAA& entry) noexcept;
