#pragma once

#include "platform/CButton.h"

// A push button takes the second press of a double click as a click of its own. On a button
// whose command must not run twice by accident, that press is dropped: a double click gives
// one command, and every later click its own.
void TakeDoubleClickAsOneClick(CButton& btn);
