#pragma once

#include "files/FileInfoArray.h"
#include "platform/CString.h"

#include <atomic>
#include <string>
#include <vector>

// One search as its worker runs it: the inputs captured from the dialog before the worker
// starts, the flag that stops it and the array it fills.
struct SearchJob
{
    // As typed, in UTF-16; ends in a backslash, or is empty for the current directory.
    std::wstring directory;
    // Its spelling in the code page, which the found paths begin with.
    CString strDirectory;
    // As typed: masks separated by ';'.
    CString strMasks;
    bool bIncludeSubdirs;
    // A non-zero value stops the walk; never null.
    const std::atomic<int>* pnCancel;
    // Receives the found files; the dialog hands it over empty.
    CFileInfoArray* pArrFiles;
};

// Walks the job's folder once for all its masks into its array, in ascending path order with
// each path once; a cancelled walk leaves what it found in no order.
void RunSearch(const SearchJob& job);

// The masks of a typed text: its pieces between the ';', each without the blanks around it,
// the empty ones left out.
std::vector<CString> SplitMasks(const CString& strMasks);
