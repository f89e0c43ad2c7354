#pragma once

#include "platform/CObject.h"
#include "platform/MessageMap.h"

#include <windows.h>

// An object that receives commands and messages through its class's message table.
class CCmdTarget : public CObject
{
public:
    // Searches this class's table, then its bases'; true when a handler ran.
    bool RouteMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    virtual const MessageMap* GetMessageMap() const;
};
