#pragma once

#include <array>
#include <string>

// The bytes of the system code page that begin a two-byte character; none in a single-byte
// code page.
class CLeadBytes
{
public:
    void Add(unsigned char chFirst, unsigned char chLast)
    {
        for (unsigned ch = chFirst; ch <= chLast; ++ch)
            m_abLead[ch] = true;
        m_bAny = true;
    }

    bool Any() const { return m_bAny; }
    bool Contains(unsigned char ch) const { return m_abLead[ch]; }

private:
    std::array<bool, 256> m_abLead = {};
    bool m_bAny = false;
};

// The find and the replacement as typed, in the system code page, and as each kind of file
// holds them. The Unicode forms are empty when they could not be made: every file is then
// scanned as code page text.
struct TextForms
{
    std::string strFind;
    std::string strReplace;
    std::string strUtf8Find;
    std::string strUtf8Replace;
    // UTF-16 in little-endian byte order.
    std::string strUtf16Find;
    std::string strUtf16Replace;
    CLeadBytes leadBytes;

    bool HasUnicodeForms() const { return !strUtf16Find.empty(); }
};
