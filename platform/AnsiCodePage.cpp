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
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
    {
        for (int ch = info.LeadByte[i]; ch <= info.LeadByte[i + 1]; ++ch)
            m_abLead[ch] = true;
        m_bHasLeadBytes = true;
    }
}
