#pragma once

#include <string>
#include <string_view>

// The names tried, one after another, when a file must be created under a name nobody uses:
// number 0 is the name itself, "temp.txt"; then "temp~1.txt", "temp~2.txt" and so on, the
// number going in front of the extension so that the file keeps its type.
std::wstring NumberedFileName(std::wstring_view path, unsigned nNumber);

// The names tried for a file made beside target (a path) while it is rewritten, to hold its
// new or its old content (tag "new" or "old"): "f.txt.~new", "f.txt~1.~new"... Such a name
// says whose it is, and a mask for the target's type ("*.txt") picks it up neither by its
// name nor by its short name. A name stays within the 255 characters that a file system takes:
// a target's name too long for that is cut at its end to make room.
std::wstring SideFileName(std::wstring_view target, std::wstring_view tag, unsigned nNumber);
