#pragma once

#include "replace/TextForms.h"

#include <string_view>

// The lead bytes of the system code page, read once.
const CLeadBytes& SystemLeadBytes();

// The find and the replacement, typed in the system code page, in UTF-8 and UTF-16 as well,
// with the code page's lead bytes.
TextForms SystemTextForms(std::string_view find, std::string_view replace);
