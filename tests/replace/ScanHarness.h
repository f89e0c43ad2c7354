#pragma once

#include "replace/ScanResult.h"

#include <cstddef>
#include <string>
#include <string_view>

// Block and read sizes under which a scan runs in the tests: tiny ones put every boundary
// case at a block edge.
struct ScanShape
{
    size_t nBlockSize;
    size_t nMaxChunk;
};

struct ScanOutcome
{
    ScanResult result;
    std::string strOutput;
};

// The block scan over memory, byte for byte or in text mode.
ScanOutcome FastReplace(std::string_view input, std::string_view find, std::string_view replace,
                        ScanShape shape, bool bTextMode);

// The whole rewrite as the file rewriter does it: text mode, and byte for byte when the
// input is no plain text.
std::string FastRewrite(std::string_view raw, std::string_view find, std::string_view replace,
                        ScanShape shape);
