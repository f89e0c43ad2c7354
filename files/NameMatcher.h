#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// One mask matched by the program against the entries of a folder's "*" listing, with the
// result of the platform's listing for that mask: '*' takes any run of characters, every other
// character matches itself, compared as the file system compares names, without case. A listing
// matches an entry by its long name or by its short name, and so does this.
class CNameMatcher
{
public:
    // "*" and "*.*": every listing matches every name with them, a server's too.
    static bool MatchesEveryName(std::wstring_view mask) noexcept;

    // Whether the program's matching of mask is the platform's, on Windows as under Wine: a
    // mask of one name with a '*', made of characters that names hold, and free of the rules
    // that a listing gives '?', a dot before a wildcard and a mask's end.
    static bool IsRepeatable(std::wstring_view mask) noexcept;

    explicit CNameMatcher(std::wstring mask);

    bool Matches(const WIN32_FIND_DATAW& entry) const;

private:
    bool MatchesName(std::wstring_view name) const;

    std::wstring m_mask;
    bool m_bEveryName;
};
