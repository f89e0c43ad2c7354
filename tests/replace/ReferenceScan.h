#pragma once

#include <string>
#include <string_view>

// The replacement as the character-by-character algorithm does it: one character read at a
// time, the input position saved before each step, a seek back to it after a failed candidate.
// Slow on purpose; the block scan must give the same bytes.
std::string ReferenceReplace(std::string_view input, std::string_view find,
                             std::string_view replace);

// The platform's text mode, byte by byte: CR LF read as LF, LF written as CR LF.
std::string TextModeRead(std::string_view raw);
std::string TextModeWrite(std::string_view text);

// What a whole rewrite must produce: text mode for plain text, byte for byte for a file that
// holds a NUL or a Ctrl-Z byte.
bool IsPlainText(std::string_view raw);
std::string ReferenceRewrite(std::string_view raw, std::string_view find, std::string_view replace);
