#pragma once

#include "platform/CString.h"

#include <windows.h>

#include <string>
#include <string_view>

// What a path is below the dialog. Files and folders are opened by UTF-16 paths that the system
// always opens: absolute, with the "\\?\" prefix, which lifts MAX_PATH and keeps a name's
// trailing dots and blanks as they are. What the user reads, and the list is ordered by, is the
// spelling of a path in the system code page, with '?' for a character that it lacks.
namespace FilePath
{
// Text of the system code page in UTF-16.
std::wstring Widened(const CString& strText);

// The path that opens path from any folder: a relative path is completed with the current
// folder, a share's path takes the "\\?\UNC\" form, and a path that has the prefix stays as it
// is. Empty when the system cannot complete it.
std::wstring Openable(const std::wstring& path);

// Whether an openable path lies on a network volume, whose server matches a listing's pattern
// by rules of its own: a share, a drive mapped to one, or a drive whose type cannot be read.
bool IsOnNetworkVolume(const std::wstring& path);

// A relative folder path (a mask's folder part: "sub\", "..\x\") taken from an openable
// folder, both ending in a backslash: "." and ".." are resolved here, since a path with the
// prefix takes them as names. ".." never climbs above the volume's root.
std::wstring Descended(const std::wstring& folder, std::wstring_view relative);

// A listed name joined to the openable path of its folder, which ends in a backslash. A Unix
// name may hold a backslash, which Wine lists as it is: it becomes '?', so that the path opens
// nothing, where it would lead into a subfolder, to another file.
std::wstring Join(const std::wstring& folder, std::wstring_view name);

// The path of the directory entry that an open file or folder really is, after every link on
// the way to it, in the form with the prefix; empty when the system cannot tell (Wine for a
// path longer than MAX_PATH).
std::wstring RealPathOf(HANDLE hFile);

// Whether a name on the path ends in a dot or a blank, which paths without the prefix drop (and
// so does Wine in the real path it gives).
bool HasNameThatPathsDrop(std::wstring_view path);

// Whether an openable path leads to a network share, whose server decides what a path is.
bool IsOnShare(std::wstring_view path);

// Whether two names or paths are the same to Windows, whose names differ in case alone only
// where a folder is told to tell them apart.
bool IsSameName(std::wstring_view one, std::wstring_view other);

// The name as the user reads it. bOpensByIt tells whether the spelling, joined to a folder's
// spelling that opens the folder, also opens the entry: every character spelt, and none that
// paths drop (a trailing dot or blank) or that no Windows name holds.
CString Spelling(std::wstring_view name, bool& bOpensByIt);
} // namespace FilePath
