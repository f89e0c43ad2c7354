#pragma once

#include "platform/CWnd.h"

// A static text or frame; the program sets its text through CWnd.
class CStatic : public CWnd
{
};
