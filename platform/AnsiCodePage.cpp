#include "platform/AnsiCodePage.h"

#include <windows.h>

#include <cstring>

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

int CAnsiCodePage::Compare(const char* pszA, const char* pszB) const noexcept
{
    if (!m_bHasLeadBytes)
        return std::strcmp(pszA, pszB);

    // Up to the first difference both texts have the same character boundaries. A
    // difference inside a double-byte character is decided by the trail byte; at a
    // boundary, a double-byte character outranks any single byte.
    const unsigned char* pA = reinterpret_cast<const unsigned char*>(pszA);
    const unsigned char* pB = reinterpret_cast<const unsigned char*>(pszB);
    bool bAtBoundary = true;
    for (;; ++pA, ++pB)
    {
        if (*pA != *pB)
        {
            if (bAtBoundary)
            {
                const bool bLeadA = IsLeadByte(*pA) && pA[1] != 0;
                const bool bLeadB = IsLeadByte(*pB) && pB[1] != 0;
                if (bLeadA != bLeadB)
                    return bLeadA ? 1 : -1;
            }
            return *pA < *pB ? -1 : 1;
        }
        if (*pA == 0)
            return 0;
        bAtBoundary = !bAtBoundary || !IsLeadByte(*pA);
    }
}

std::size_t CAnsiCodePage::WholeCharacters(const char* psz, std::size_t nBytes) const noexcept
{
    std::size_t nWhole = 0;
    while (nWhole < nBytes && psz[nWhole] != 0)
    {
        const bool bDoubleByte =
            IsLeadByte(static_cast<unsigned char>(psz[nWhole])) && psz[nWhole + 1] != 0;
        const std::size_t nNext = nWhole + (bDoubleByte ? 2 : 1);
        if (nNext > nBytes)
            break;
        nWhole = nNext;
    }
    return nWhole;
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
