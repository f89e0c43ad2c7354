#pragma once

#include "platform/CString.h"
#include "platform/CWnd.h"

// What a box of the main dialog holds, in the code page that the program works in. The boxes
// are read in UTF-16: an ANSI read gives a character outside the code page its best fit, so
// that a pasted "māja" would search the folder "maja" and a pasted "ė" would find every "e".

// A path, without blanks or double quotes around it: a name that the code page cannot spell
// goes by its short name, as the walk and the folder browser name it.
CString TypedPath(const CWnd& box);

// Masks: a character outside the code page reads '?', a wildcard that still matches it.
CString TypedMasks(const CWnd& box);

// A string for the scan, in rText; false when the code page cannot hold all of it.
bool TypedCodePageText(const CWnd& box, CString& rText);
