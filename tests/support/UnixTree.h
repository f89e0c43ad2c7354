#pragma once

#include <string>

// A tree that a test command made from the Unix side (symbolic links, which Wine cannot make)
// and named in the environment variable, as Wine's drive for the Unix root shows it, ending
// in a backslash.
std::string UnixTreeFolder(const char* pszVariable);
