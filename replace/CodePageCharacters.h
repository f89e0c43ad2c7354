#pragma once

#include "replace/ByteLanes.h"
#include "replace/TextForms.h"

#include <cstddef>

inline namespace TARVELO_LANES_FORM
{

// Tells which bytes of a block begin a character of a double-byte code page: a lead byte
// followed by a byte of 0x40 or above makes one character of two bytes, any other byte one
// of its own. No second byte is below 0x40, so every such byte (line ends, spaces, digits)
// begins a character and the one after it does too: the boundaries are found again from the
// last of them before a position, without reading from the start of the file.
//
// The questions come in rising order of position, as a scan asks them; a place known to begin
// a character is kept between them, so that no byte is read twice.
class CCodePageCharacters
{
public:
    void Reset(const CLeadBytes& leadBytes)
    {
        m_pLeadBytes = &leadBytes;
        m_nKnownStart = 0;
        m_bLeadBeforeFront = false;
    }

    // Whether a character's first byte and the byte after it make one character of two.
    bool MakePair(unsigned char chFirst, unsigned char chNext) const;

    // Whether pBlock[nAt] begins a character; nAt is never below the previous question's.
    bool BeginsCharacter(const char* pBlock, size_t nAt);

    // A character begins at nAt, whatever the bytes in front of it: a scan restarts the
    // boundaries behind each occurrence.
    void SkipTo(size_t nAt) { m_nKnownStart = nAt; }

    // The first nDropped bytes of the block have gone; positions now count from the next one.
    void DropFront(const char* pBlock, size_t nDropped);

private:
    const CLeadBytes* m_pLeadBytes = nullptr;
    // A position at which a character begins; the next question lies at or beyond it, or one
    // before it, which is then the second byte of a character.
    size_t m_nKnownStart = 0;
    // The byte just before the block was a lead byte: whether it pairs with the block's first
    // byte shows only once that byte is there.
    bool m_bLeadBeforeFront = false;
};
} // namespace TARVELO_LANES_FORM
