#pragma once

#include "platform/CString.h"

#include <windows.h>

// The longest path that the ANSI file calls take, without its terminating null.
constexpr size_t kLongestAnsiPath = MAX_PATH - 1;

// The name to join to the path of its folder, nFolderLength bytes long with its backslash, for
// a listed entry. An entry is named by its short name, where it has one, when its long name
// would give a path that does not open it: one with a character that no Windows name holds,
// as a Unix name may ('?' is also how the listing shows a character that the code page cannot
// hold), one that ends in a dot or a blank, which paths drop, or one longer than the ANSI calls
// take, where the short name is shorter. A short name that would give no path either is never
// taken. A folder's path must also leave room for any name in it that has no short name
// ("readme.txt"): such a file is otherwise listed by a path that opens nothing.
const char* EntryName(const WIN32_FIND_DATAA& entry, size_t nFolderLength) noexcept;

// The path of a listed entry in its folder, strFolder ending in its backslash: by the name
// EntryName gives, where that name leads back to the entry. A file system that makes short
// names by hashing the long ones (Wine's; the mangled names of a Samba share) can give two
// entries of one folder the same short name, and a path with it leads to whichever comes
// first: such an entry keeps its long name, as one without a short name does.
CString EntryPath(const WIN32_FIND_DATAA& entry, const CString& strFolder);

// The folder a walk starts from, as given, or by its short path where the path given leaves no
// room for such a name in it (the entries below are named by EntryName) and the short path
// leads to the same folder.
CString WalkedFolder(const CString& strFolder);
