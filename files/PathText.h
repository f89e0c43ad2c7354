#pragma once

#include "platform/CString.h"

// Whether a path ends in a backslash. The test is by character: the trail byte of a
// double-byte character is not a backslash, even where its value is 0x5C.
bool EndsInBackslash(const CString& strPath);

// Completes a non-empty folder path with a trailing backslash unless it has one.
void AppendMissingBackslash(CString& strPath);

// The path's text up to and including its last backslash or slash, by character, with each
// slash written as a backslash, so that a path joined to it reads as the walk spells paths;
// empty when it has none.
CString FolderPart(const CString& strPath);
