#pragma once

#include "platform/CString.h"

// Completes a non-empty folder path with a trailing backslash unless it has one. The test
// is by character: the trail byte of a double-byte character is not a backslash.
void AppendMissingBackslash(CString& strPath);
