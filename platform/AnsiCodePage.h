#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The lead bytes of the system ANSI code page, read once: text scans ask for every byte,
// so a table lookup is kept instead of a call into the system per byte.
class CAnsiCodePage
{
public:
    static const CAnsiCodePage& System();

    bool HasLeadBytes() const noexcept { return m_bHasLeadBytes; }
    bool IsLeadByte(unsigned char ch) const noexcept { return m_abLead[ch]; }

    // Character by character: a single byte by its unsigned value, a double-byte character as
    // lead * 256 + trail; no case folding; a prefix is smaller. Both texts start on a
    // character boundary.
    int Compare(const char* pszA, const char* pszB) const noexcept;
    // The longest start of psz, at most nBytes long, that ends on a character boundary.
    std::size_t WholeCharacters(const char* psz, std::size_t nBytes) const noexcept;

private:
    CAnsiCodePage();

    bool m_abLead[256] = {};
    bool m_bHasLeadBytes = false;
};

// Text in the system code page, with '?' for every character that the code page does not
// hold exactly. A name is never given a best fit ("l" for "ł"), which would be the name
// of another file: a name with '?' in it is one that the ANSI calls cannot open, as no real
// name holds that character.
std::string ExactAnsiText(std::wstring_view text);

// Whether the system code page holds every character of text exactly.
bool IsAnsiCodePageText(std::wstring_view text);
