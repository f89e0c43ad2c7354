#pragma once

#include "files/FileInfoArray.h"

// Keeps one record of each entry in an array ordered by path, where a file that matched
// several masks stands once for each: its records are neighbours. Entries are told apart by
// the paths that open them, never by their spelling alone.
void MergeEqualPaths(CFileInfoArray& arrFiles);
