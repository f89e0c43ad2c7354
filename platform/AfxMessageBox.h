#pragma once

#include <windows.h>

// A message box owned by the application's main window, titled with the program's name;
// returns the button chosen, or 0 when the box could not be shown. nIDHelp is taken and not
// used: the program ships no help, so no box has a Help button.
int AfxMessageBox(const char* pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
