#pragma once

// The lead bytes of the system ANSI code page, read once: text scans ask for every byte,
// so a table lookup is kept instead of a call into the system per byte.
class CAnsiCodePage
{
public:
    static const CAnsiCodePage& System();

    bool HasLeadBytes() const noexcept { return m_bHasLeadBytes; }
    bool IsLeadByte(unsigned char ch) const noexcept { return m_abLead[ch]; }

private:
    CAnsiCodePage();

    bool m_abLead[256] = {};
    bool m_bHasLeadBytes = false;
};
