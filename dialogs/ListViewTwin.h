#pragma once

#include <windows.h>

// Creates an empty list view that looks and sits as hList does: its class, styles, extended
// styles, font, columns and control id, its place in the parent and just after it in z-order,
// so that the parent's id lookups find hList while it is there and the twin once it has gone.
// nullptr when the system refuses any part; nothing is left of the attempt then.
HWND CreateEmptyTwin(HWND hList);
