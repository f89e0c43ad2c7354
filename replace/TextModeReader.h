#pragma once

#include "replace/ByteLanes.h"
#include "replace/ByteSource.h"

inline namespace TARVELO_LANES_FORM
{

// Reads a file as the platform's text mode does, a CR LF pair becoming one LF and a lone CR
// staying as it is, but refuses files that are not plain text: text mode would end the input
// at a Ctrl-Z byte, and a file holding a NUL is no text to translate. When it meets either byte
// the read fails and MetNonTextByte() tells why, so that the caller can carry the file byte
// for byte instead.
//
// Without bCollapseLineEnds the bytes pass unchanged and are only checked: the caller has made
// sure that collapsing would not change what it finds (see CStreamReplacer).
class CTextModeReader : public CByteSource
{
public:
    CTextModeReader(CByteSource& raw, bool bCollapseLineEnds)
        : m_raw(raw), m_bCollapseLineEnds(bCollapseLineEnds)
    {
    }

    bool Read(char* pBuffer, size_t nCapacity, size_t& nGot) override;

    bool MetNonTextByte() const { return m_bMetNonTextByte; }

private:
    bool CollapseLineEnds(char* pBuffer, size_t nLength, size_t& nKept);

    CByteSource& m_raw;
    bool m_bCollapseLineEnds;
    // A CR that ended the last read: whether it begins a CR LF pair shows only in the next one.
    bool m_bHeldCR = false;
    bool m_bMetNonTextByte = false;
};
} // namespace TARVELO_LANES_FORM
