#pragma once

#include "files/FileInfoArray.h"

// Keeps one record of each path in an array ordered by path, where a file that matched
// several masks stands once for each: its records are neighbours.
void MergeEqualPaths(CFileInfoArray& arrFiles);
