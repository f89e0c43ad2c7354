/*
 * Finds the handler for a message by walking the chain of tables from the object's own class to
 * its bases, and runs matching handlers until one does not decline.
 */
#include "platform/CCmdTarget.h"

namespace
{
bool Matches(const MessageMapEntry& entry, UINT nMessage, WPARAM wParam)
{
    if (entry.nMessage != nMessage)
        return false;
    if (nMessage != WM_COMMAND)
        return true;
    // WM_COMMAND carries the notification code in the high word and the command ID in the low
    // word; both must match.
    return entry.nCode == HIWORD(wParam) && entry.nID == LOWORD(wParam);
}
} // namespace

bool CCmdTarget::RouteMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    for (const MessageMap* pMap = GetMessageMap(); pMap != nullptr; pMap = pMap->pBaseMap)
    {
        for (std::size_t i = 0; i < pMap->nEntries; ++i)
        {
            if (!Matches(pMap->pEntries[i], nMessage, wParam))
                continue;
            // A handler may send this object messages of its own; each call has its answer.
            const bool bOuterDeclined = m_bDeclined;
            m_bDeclined = false;
            *pResult = pMap->pEntries[i].pfnThunk(this, wParam, lParam);
            const bool bDeclined = m_bDeclined;
            m_bDeclined = bOuterDeclined;
            if (!bDeclined)
                return true;
        }
    }
    return false;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    // Without an override there is no table, so RouteMessage returns false.
    return nullptr;
}
