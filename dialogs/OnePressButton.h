#pragma once

#include "platform/CButton.h"

// A push button takes the second press of a double click as a click of its own, and a held
// Enter as its command again at every repeat of the keyboard. On a command button whose
// command must not run twice by accident, both are dropped: one press, one command, and every
// later press its own.
void GiveOneCommandPerPress(CButton& btn);
