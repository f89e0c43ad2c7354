#pragma once

#include "replace/TextForms.h"

#include <string>
#include <string_view>

// The two system code pages the scan tests run under, each knowing the few characters beyond
// ASCII that the tests use: code page 1252 maps bytes from 0xA0 on to the same code points,
// and code page 932 knows ア, ソ and 表.
enum class TestCodePage
{
    Windows1252,
    Japanese932,
};

// What the system would make of a find and a replacement typed in the code page.
TextForms TestTextForms(std::string_view find, std::string_view replace, TestCodePage codePage);

// A find and a replacement that stay in the code page: every file is scanned byte for byte
// as code page text.
TextForms CodePageOnlyForms(std::string_view find, std::string_view replace);

// Text in the other encodings, from the code page's.
std::string Utf8From(std::string_view text, TestCodePage codePage);
std::string Utf16LittleEndianFrom(std::string_view text, TestCodePage codePage);
std::string Utf16BigEndianFrom(std::string_view text, TestCodePage codePage);
