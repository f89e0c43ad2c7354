#pragma once

#include "replace/ByteSink.h"
#include "replace/ByteSource.h"
#include "replace/FileReading.h"
#include "replace/ReplaceScanner.h"
#include "replace/ScanResult.h"

#include <atomic>
#include <string_view>
#include <vector>

// One input stream to one output stream with every occurrence replaced, in the platform's
// text mode (CR LF read as LF, LF written as CR LF) or byte for byte, as the file's reading
// says. Keeps its buffers from call to call.
class CStreamReplacer
{
public:
    explicit CStreamReplacer(size_t nBlockSize = CReplaceScanner::kDefaultBlockSize);

    // ReadAgain means that the input is to be read again from its start, the reading now
    // changed; whatever went to the output by then is to be thrown away.
    ScanResult Run(CByteSource& input, CByteSink& output, CFileReading& reading,
                   const std::atomic<bool>& bCancel);

private:
    CReplaceScanner m_scanner;
    std::vector<char> m_arrOutput;
};
