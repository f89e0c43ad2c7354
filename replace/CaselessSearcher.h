#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Finds a string in a block of bytes, letters A to Z compared without case and every other
// byte exactly (the lower-casing of the "C" locale, which never touches bytes 0x80 to 0xFF).
// Skips ahead by the last byte of each window (Horspool), so sparse text is read a few bytes
// per window rather than every byte.
class CCaselessSearcher
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    static unsigned char Fold(unsigned char ch)
    {
        return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
    }

    // The string to find is never empty.
    void Prepare(std::string_view find);

    size_t Length() const { return m_strFolded.size(); }

    // The start of the first occurrence lying wholly inside [nFrom, nEnd), or npos.
    size_t Find(const char* pText, size_t nFrom, size_t nEnd) const;

private:
    bool MatchesBeforeLast(const unsigned char* pWindow) const;

    std::string m_strFolded;
    unsigned char m_chLastLower = 0;
    unsigned char m_chLastUpper = 0;
    // How far the window may move when its last byte is the index, for either letter case.
    std::array<size_t, 256> m_arrShift{};
};
