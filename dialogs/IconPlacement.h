#pragma once

// Where an icon of nIconExtent pixels starts so that it stands centred in a client area of
// nClientExtent pixels; rounds up, and truncates toward zero when the icon is larger.
constexpr int CenteredIconOffset(int nClientExtent, int nIconExtent)
{
    return (nClientExtent - nIconExtent + 1) / 2;
}
