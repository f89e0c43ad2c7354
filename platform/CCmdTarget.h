#pragma once

#include "platform/CObject.h"
#include "platform/MessageMap.h"

#include <windows.h>

// An object that receives commands and messages through its class's message table.
class CCmdTarget : public CObject
{
public:
    // Searches this class's table, then its bases'; true when a handler took the message.
    bool RouteMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    virtual const MessageMap* GetMessageMap() const;
    // Called by a handler that leaves the message as if it had no handler here: the search
    // goes on through the bases' tables and then to the system's default processing.
    void DeclineMessage() { m_bDeclined = true; }

private:
    bool m_bDeclined = false;
};
