#pragma once

#include "replace/TextForms.h"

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

// The rule of each encoding, walked over the whole input from its start: an occurrence begins
// only on a code unit of nUnit bytes, 2 for UTF-16 and 4 for UTF-32 (letters folded per code
// unit), on a UTF-8 character, or on a character of the double-byte code page.
std::string ReferenceReplaceCodeUnits(std::string_view input, std::string_view find,
                                      std::string_view replace, size_t nUnit, bool bBigEndian);
std::string ReferenceReplaceUtf8(std::string_view input, std::string_view find,
                                 std::string_view replace);
std::string ReferenceReplaceDoubleByte(std::string_view input, std::string_view find,
                                       std::string_view replace, const CLeadBytes& leadBytes);

bool IsValidUtf8(std::string_view text);

// The whole rewrite with the file's encoding decided from all of the file: a byte order mark
// (UTF-32's before UTF-16's, which begins it), or valid UTF-8 with a byte above 0x7F.
std::string ReferenceRewriteIn(std::string_view raw, const TextForms& forms);
