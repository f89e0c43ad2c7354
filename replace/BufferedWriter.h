#pragma once

#include "replace/ByteLanes.h"
#include "replace/ByteSink.h"

#include <vector>

inline namespace TARVELO_LANES_FORM
{

// What happens to line feeds on their way out.
enum class OutputLineEnds
{
    AsIs,
    // As the platform's text mode writes them: every LF goes out as CR LF.
    CrLf,
    // Only an LF that does not already follow a CR gets one in front.
    CrLfWhereMissing,
};

// Gathers the scan's many small writes into large ones, with its line ends as chosen. The
// storage belongs to the caller so that one buffer serves every file of a replace pass.
class CBufferedWriter : public CByteSink
{
public:
    CBufferedWriter(CByteSink& raw, std::vector<char>& arrStorage, OutputLineEnds lineEnds);

    bool Write(const char* pData, size_t nLength) override;

    // Hands what is still buffered to the underlying sink; false if it could not take it.
    bool Flush();

private:
    size_t NextLineFeedNeedingCR(const char* pData, size_t nFrom, size_t nLength) const;
    bool Append(const char* pData, size_t nLength);

    CByteSink& m_raw;
    std::vector<char>& m_arrStorage;
    OutputLineEnds m_lineEnds;
    size_t m_nUsed = 0;
    // The last byte written, which an LF at the start of the next write follows.
    char m_chLast = 0;
};
} // namespace TARVELO_LANES_FORM
