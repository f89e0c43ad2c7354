#pragma once

#include "replace/EncodingDecision.h"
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

// One pass of the block scan over memory, as the encoding decision now stands.
ScanOutcome FastPass(std::string_view input, CEncodingDecision& decision, ScanShape shape);

// One pass over code page text, byte for byte or in text mode.
ScanOutcome FastReplace(std::string_view input, std::string_view find, std::string_view replace,
                        ScanShape shape, bool bTextMode);

struct RewriteOutcome
{
    std::string strOutput;
    int nPasses;
};

// The whole rewrite as the file rewriter does it: passes until the encoding decision is content.
RewriteOutcome FastRewriteIn(std::string_view raw, const TextForms& forms, ScanShape shape);
// The same with code page text: text mode, and byte for byte when it is no plain text.
std::string FastRewrite(std::string_view raw, std::string_view find, std::string_view replace,
                        ScanShape shape);
