#pragma once

#include "platform/CString.h"
#include "platform/CWnd.h"

#include <string>

// What a box of the main dialog holds, in the code page that the program works in. The boxes
// are read in UTF-16: an ANSI read gives a character outside the code page its best fit, so
// that a pasted "māja" would search the folder "maja" and a pasted "ė" would find every "e".

// A path in UTF-16, without blanks or double quotes around it: the search walks it as typed,
// whatever the code page can spell.
std::wstring TypedPath(const CWnd& box);

// Text as the code page spells it, with '?' for each character that it lacks: what the user
// reads of a typed path.
CString CodePageSpelling(const std::wstring& text);

// Masks: a character outside the code page reads '?', a wildcard that still matches it.
CString TypedMasks(const CWnd& box);

// A string for the scan, in rText; false when the code page cannot hold all of it.
bool TypedCodePageText(const CWnd& box, CString& rText);
