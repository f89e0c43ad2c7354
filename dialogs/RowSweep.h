#pragma once

#include <windows.h>

// Takes hList out of its dialog and removes its rows from the end, a slice of at most 25 ms at
// a time between the thread's messages, then destroys it. Wine's list view removes n rows, or
// is destroyed with them, in time that grows with n squared (two minutes for a million), which
// would hold the dialog's thread that long. Rows still held when the thread's messages stop go
// with the process. False when the system refuses, with hList left as it was.
bool SweepRowsAway(HWND hList);
