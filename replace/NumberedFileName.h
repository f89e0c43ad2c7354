#pragma once

#include <string>
#include <string_view>

// The names tried, one after another, when a file must be created under a name nobody uses:
// number 0 is the name itself, "temp.txt"; then "temp~1.txt", "temp~2.txt" and so on, the
// number going in front of the extension so that the file keeps its type.
std::string NumberedFileName(std::string_view path, unsigned nNumber);
