#pragma once

#include "platform/CString.h"

// A path as the ANSI file calls open it, for text boxes that hold a path in the code page (the
// folder picker's answer). A name that the code page cannot spell exactly is given by its short
// name, where the file system has one that leads back to it; without one, or when it holds a
// wildcard, it is spelt as the code page spells it, with '?' for each character it lacks, and
// opens nothing.
CString CodePagePath(const wchar_t* pwszPath);
