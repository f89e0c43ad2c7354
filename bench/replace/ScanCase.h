#pragma once

#include "replace/TextForms.h"

#include <string>

// One case of the scan in memory: an input, the strings as the system gives them, and whether
// the file is read in text mode, as a file is read first, or byte for byte.
struct ScanCase
{
    const char* pszName;
    const std::string& strInput;
    TextForms forms;
    bool bTextMode;
};
