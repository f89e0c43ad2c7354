#pragma once

#include "replace/ByteSink.h"

#include <vector>

// Gathers the scan's many small writes into large ones. In text mode every LF goes out as
// CR LF, as the platform's text mode writes it. The storage belongs to the caller so that one
// buffer serves every file of a replace pass.
class CBufferedWriter : public CByteSink
{
public:
    CBufferedWriter(CByteSink& raw, std::vector<char>& arrStorage, bool bTextMode);

    bool Write(const char* pData, size_t nLength) override;

    // Hands what is still buffered to the underlying sink; false if it could not take it.
    bool Flush();

private:
    bool Append(const char* pData, size_t nLength);

    CByteSink& m_raw;
    std::vector<char>& m_arrStorage;
    bool m_bTextMode;
    size_t m_nUsed = 0;
};
