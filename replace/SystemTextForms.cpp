/*
 * Builds the find and the replacement in each encoding a file may hold them, starting from text in
 * the system code page. The text goes to UTF-16 first, and both the UTF-8 and the little-endian
 * UTF-16 forms are made from that. The result carries either all the Unicode forms or none, next
 * to the code page strings and lead bytes.
 */
#include "replace/SystemTextForms.h"

#include "platform/AnsiCodePage.h"

#include <windows.h>

namespace
{
// False when the system cannot convert the text.
bool ToUtf16(std::string_view text, std::wstring& strWide)
{
    strWide.clear();
    // MultiByteToWideChar fails on a length of 0, yet an empty replacement is valid and converts
    // to an empty string.
    if (text.empty())
        return true;
    const int nText = static_cast<int>(text.size());
    // The first call only measures; the second must fill exactly that many units, or the
    // conversion counts as failed.
    const int nWide = MultiByteToWideChar(CP_ACP, 0, text.data(), nText, nullptr, 0);
    if (nWide <= 0)
        return false;
    strWide.resize(static_cast<size_t>(nWide));
    return MultiByteToWideChar(CP_ACP, 0, text.data(), nText, &strWide[0], nWide) == nWide;
}

bool ToUtf8(const std::wstring& strWide, std::string& strUtf8)
{
    strUtf8.clear();
    if (strWide.empty())
        return true;
    const int nWide = static_cast<int>(strWide.size());
    const int nUtf8 =
        WideCharToMultiByte(CP_UTF8, 0, strWide.data(), nWide, nullptr, 0, nullptr, nullptr);
    if (nUtf8 <= 0)
        return false;
    strUtf8.resize(static_cast<size_t>(nUtf8));
    return WideCharToMultiByte(CP_UTF8, 0, strWide.data(), nWide, &strUtf8[0], nUtf8, nullptr,
                               nullptr) == nUtf8;
}

// Low byte first, whatever the machine's own order: U+20AC becomes AC 20, and "A" becomes 41 00.
std::string LittleEndianBytes(const std::wstring& strWide)
{
    std::string strBytes;
    strBytes.reserve(strWide.size() * 2);
    for (wchar_t ch : strWide)
    {
        strBytes += static_cast<char>(ch & 0xFF);
        strBytes += static_cast<char>((ch >> 8) & 0xFF);
    }
    return strBytes;
}

bool AddUnicodeForms(TextForms& forms)
{
    std::wstring strWideFind;
    std::wstring strWideReplace;
    if (!ToUtf16(forms.strFind, strWideFind) || !ToUtf16(forms.strReplace, strWideReplace) ||
        !ToUtf8(strWideFind, forms.strUtf8Find) || !ToUtf8(strWideReplace, forms.strUtf8Replace))
        return false;
    forms.strUtf16Find = LittleEndianBytes(strWideFind);
    forms.strUtf16Replace = LittleEndianBytes(strWideReplace);
    return true;
}
} // namespace

const CLeadBytes& SystemLeadBytes()
{
    static const CLeadBytes leadBytes = [] {
        CLeadBytes systemLeadBytes;
        const CAnsiCodePage& codePage = CAnsiCodePage::System();
        // The counter is wider than a byte because an unsigned char would wrap from 0xFF to 0 and
        // the loop would never end.
        for (unsigned ch = 0x80; ch <= 0xFF; ++ch)
        {
            if (codePage.IsLeadByte(static_cast<unsigned char>(ch)))
                systemLeadBytes.Add(static_cast<unsigned char>(ch), static_cast<unsigned char>(ch));
        }
        return systemLeadBytes;
    }();
    return leadBytes;
}

TextForms SystemTextForms(std::string_view find, std::string_view replace)
{
    TextForms forms;
    forms.strFind.assign(find);
    forms.strReplace.assign(replace);
    forms.leadBytes = SystemLeadBytes();
    // Without its Unicode forms every file is scanned as code page text.
    if (!AddUnicodeForms(forms))
    {
        // A failure can come after the UTF-8 find was already filled in, so the code page strings
        // move to a fresh object, whose Unicode forms are all empty.
        TextForms codePageOnly;
        codePageOnly.strFind = forms.strFind;
        codePageOnly.strReplace = forms.strReplace;
        codePageOnly.leadBytes = forms.leadBytes;
        return codePageOnly;
    }
    return forms;
}
