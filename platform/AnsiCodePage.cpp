/*
 * Reads the ANSI code page's lead bytes once into a shared table, and converts or tests UTF-16
 * text without letting a character pass as a similar one.
 */
#include "platform/AnsiCodePage.h"

#include <windows.h>

const CAnsiCodePage& CAnsiCodePage::System()
{
    static const CAnsiCodePage codePage;
    return codePage;
}

CAnsiCodePage::CAnsiCodePage()
{
    CPINFO info;
    if (!GetCPInfo(CP_ACP, &info))
        return; // treated as a single-byte code page
    // Ranges come as pairs of first and last byte, ended by a zero: 0x81, 0x9F, 0 marks 0x81 to
    // 0x9F.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
    {
        for (int ch = info.LeadByte[i]; ch <= info.LeadByte[i + 1]; ++ch)
            m_abLead[ch] = true;
        m_bHasLeadBytes = true;
    }
}

namespace
{
// UTF-8 holds every character and takes no flags.
bool IsUtf8CodePage()
{
    return GetACP() == CP_UTF8;
}
} // namespace

std::string ExactAnsiText(std::wstring_view text)
{
    std::string strText;
    if (text.empty())
        return strText;
    const DWORD dwFlags = IsUtf8CodePage() ? 0 : WC_NO_BEST_FIT_CHARS;
    const int nWide = static_cast<int>(text.size());
    const int nLength =
        WideCharToMultiByte(CP_ACP, dwFlags, text.data(), nWide, nullptr, 0, nullptr, nullptr);
    strText.resize(nLength);
    // A failed conversion still gives a text, one '?' for each UTF-16 unit, which lets EntryName
    // turn to the short name.
    if (nLength == 0 || WideCharToMultiByte(CP_ACP, dwFlags, text.data(), nWide, strText.data(),
                                            nLength, nullptr, nullptr) != nLength)
        strText.assign(text.size(), '?');
    return strText;
}

bool IsAnsiCodePageText(std::wstring_view text)
{
    // UTF-8 rejects the used-default pointer, so it is answered before the call.
    if (text.empty() || IsUtf8CodePage())
        return true;
    BOOL bDefaultUsed = FALSE;
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                               static_cast<int>(text.size()), nullptr, 0, nullptr,
                               &bDefaultUsed) > 0 &&
           !bDefaultUsed;
}
