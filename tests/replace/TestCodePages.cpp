/*
 * Converts code page text to the other encodings with small tables of its own instead of the
 * system's. CodePoints turns the bytes into code points and throws std::invalid_argument for what
 * it does not know; Utf8 and Utf16 then encode those, counting on none lying above U+FFFF.
 * TestTextForms runs the find and the replacement through both steps.
 */
#include "tests/replace/TestCodePages.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
struct DoubleByteCharacter
{
    const char* pszBytes;
    char32_t chCodePoint;
};

// Each entry must be exactly two bytes long, as CodePoints compares two bytes and then skips two.
const DoubleByteCharacter kJapanese[] = {
    {"\x83\x41", U'\u30A2'}, // ア
    {"\x83\x5C", U'\u30BD'}, // ソ: its second byte is the backslash
    {"\x95\x5C", U'\u8868'}, // 表
};

std::vector<char32_t> CodePoints(std::string_view text, TestCodePage codePage)
{
    std::vector<char32_t> arrCodePoints;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // ASCII is the same in both code pages, and from 0xA0 on code page 1252 maps a byte to the
        // code point of the same number. Its bytes 0x80 to 0x9F match nothing below and end in the
        // exception.
        if (ch < 0x80 || (codePage == TestCodePage::Windows1252 && ch >= 0xA0))
        {
            arrCodePoints.push_back(ch);
            ++i;
            continue;
        }
        bool bKnown = false;
        for (const DoubleByteCharacter& known : kJapanese)
        {
            // At the end of the text substr gives a single byte, so a lone lead byte matches no
            // entry and throws.
            if (codePage == TestCodePage::Japanese932 && text.substr(i, 2) == known.pszBytes)
            {
                arrCodePoints.push_back(known.chCodePoint);
                i += 2;
                bKnown = true;
                break;
            }
        }
        if (!bKnown)
            throw std::invalid_argument("a character the test code pages do not know");
    }
    return arrCodePoints;
}

// Encodes in one to three bytes, which suffices up to U+FFFF: U+00E9 becomes C3 A9, and U+30A2
// becomes E3 82 A2.
std::string Utf8(const std::vector<char32_t>& arrCodePoints)
{
    std::string strUtf8;
    for (char32_t ch : arrCodePoints)
    {
        if (ch < 0x80)
            strUtf8 += static_cast<char>(ch);
        else if (ch < 0x800)
        {
            strUtf8 += static_cast<char>(0xC0 | (ch >> 6));
            strUtf8 += static_cast<char>(0x80 | (ch & 0x3F));
        }
        else
        {
            strUtf8 += static_cast<char>(0xE0 | (ch >> 12));
            strUtf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            strUtf8 += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return strUtf8;
}

// Writes one 16-bit unit per code point, without surrogate pairs: U+30A2 gives 30 A2 in big-endian
// order and A2 30 in little-endian.
std::string Utf16(const std::vector<char32_t>& arrCodePoints, bool bBigEndian)
{
    std::string strUnits;
    for (char32_t ch : arrCodePoints)
    {
        const char chLow = static_cast<char>(ch & 0xFF);
        const char chHigh = static_cast<char>(ch >> 8);
        strUnits += bBigEndian ? chHigh : chLow;
        strUnits += bBigEndian ? chLow : chHigh;
    }
    return strUnits;
}
} // namespace

TextForms TestTextForms(std::string_view find, std::string_view replace, TestCodePage codePage)
{
    // Starts from the code page strings and adds the converted ones beside them, so the original
    // bytes remain available.
    TextForms forms = CodePageOnlyForms(find, replace);
    forms.strUtf8Find = Utf8From(find, codePage);
    forms.strUtf8Replace = Utf8From(replace, codePage);
    forms.strUtf16Find = Utf16LittleEndianFrom(find, codePage);
    forms.strUtf16Replace = Utf16LittleEndianFrom(replace, codePage);
    if (codePage == TestCodePage::Japanese932)
    {
        // The two ranges of bytes that open a double-byte character in code page 932. Code page
        // 1252 has single bytes only and adds none.
        forms.leadBytes.Add(0x81, 0x9F);
        forms.leadBytes.Add(0xE0, 0xFC);
    }
    return forms;
}

TextForms CodePageOnlyForms(std::string_view find, std::string_view replace)
{
    TextForms forms;
    forms.strFind.assign(find);
    forms.strReplace.assign(replace);
    return forms;
}

std::string Utf8From(std::string_view text, TestCodePage codePage)
{
    return Utf8(CodePoints(text, codePage));
}

std::string Utf16LittleEndianFrom(std::string_view text, TestCodePage codePage)
{
    return Utf16(CodePoints(text, codePage), false);
}

std::string Utf16BigEndianFrom(std::string_view text, TestCodePage codePage)
{
    return Utf16(CodePoints(text, codePage), true);
}
