#pragma once

#include "platform/CWnd.h"

// An edit box; the program reads and writes its text through CWnd.
class CEdit : public CWnd
{
};
