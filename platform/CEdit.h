#pragma once

#include "platform/CWnd.h"

// An edit box; the program reads and writes its text through CWnd.
class CEdit : public CWnd
{
public:
    // The most a user may type or paste; 0 lets the box take as much as the system allows.
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
};
