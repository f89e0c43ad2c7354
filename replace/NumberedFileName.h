#pragma once

#include "replace/TextForms.h"

#include <cstddef>
#include <string>
#include <string_view>

// The names tried, one after another, when a file must be created under a name nobody uses:
// number 0 is the name itself, "temp.txt"; then "temp~1.txt", "temp~2.txt" and so on, the
// number going in front of the extension so that the file keeps its type.
std::string NumberedFileName(std::string_view path, unsigned nNumber);

// The names tried for a file made beside target (a path) while it is rewritten, to hold its
// new or its old content (tag "new" or "old"): "f.txt.~new", "f.txt~1.~new"... Such a name
// says whose it is, and a mask for the target's type ("*.txt") picks it up neither by its
// name nor by its short name. Where that path would be longer than nLongestPath, the name is
// made no longer than the target's own, so that it fits wherever the target's path does:
// the start of the target's stem and ".~N" ("f.~1"), or "~N" alone for the shortest names.
// The target is text in a code page with leadBytes: its name and the part kept are found by
// character, so that the trail byte 0x5C of a double-byte character is no backslash and no
// character is cut in two.
std::string SideFileName(std::string_view target, std::string_view tag, unsigned nNumber,
                         size_t nLongestPath, const CLeadBytes& leadBytes);
