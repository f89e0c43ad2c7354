#include "files/NameMatcher.h"

namespace
{
// Besides control characters, what a repeatable mask never holds: the characters no name holds,
// and '?', which Windows matches by the rules of 8.3 names (never a dot, nothing at a dot or at
// the end), and Wine does not.
constexpr std::wstring_view kNeverRepeated = L"?\\/:|<>\"";

wchar_t AsciiUpper(wchar_t ch) noexcept
{
    return ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch;
}

// The file system's comparison without case, one UTF-16 unit against another.
bool IsSameCharacter(wchar_t chMask, wchar_t chName)
{
    if (chMask == chName)
        return true;
    if (chMask < 0x80 && chName < 0x80)
        return AsciiUpper(chMask) == AsciiUpper(chName);
    return CompareStringOrdinal(&chMask, 1, &chName, 1, TRUE) == CSTR_EQUAL;
}
} // namespace

bool CNameMatcher::MatchesEveryName(std::wstring_view mask) noexcept
{
    return mask == L"*" || mask == L"*.*";
}

// A mask without '*' names one file, which a listing looks up rather than matches; a dot
// before a '*' matches the end of a name too, and so does a dot at the end.
bool CNameMatcher::IsRepeatable(std::wstring_view mask) noexcept
{
    if (MatchesEveryName(mask))
        return true;
    if (mask.find(L'*') == std::wstring_view::npos || mask.find(L".*") != std::wstring_view::npos ||
        mask.back() == L'.' || mask.back() == L' ')
        return false;
    for (const wchar_t ch : mask)
        if (ch < L' ' || kNeverRepeated.find(ch) != std::wstring_view::npos)
            return false;
    return true;
}

CNameMatcher::CNameMatcher(std::wstring mask)
    : m_mask(std::move(mask)), m_bEveryName(MatchesEveryName(m_mask))
{
}

bool CNameMatcher::Matches(const WIN32_FIND_DATAW& entry) const
{
    return m_bEveryName || MatchesName(entry.cFileName) ||
           (entry.cAlternateFileName[0] != L'\0' && MatchesName(entry.cAlternateFileName));
}

// On a mismatch the last '*' met takes one character more and the match goes on after it.
bool CNameMatcher::MatchesName(std::wstring_view name) const
{
    const std::wstring_view mask = m_mask;
    size_t nMask = 0;
    size_t nName = 0;
    size_t nAfterStar = std::wstring_view::npos;
    size_t nStarTakesUpTo = 0;
    while (nName < name.size())
    {
        if (nMask < mask.size() && mask[nMask] == L'*')
        {
            nAfterStar = ++nMask;
            nStarTakesUpTo = nName;
        }
        else if (nMask < mask.size() && IsSameCharacter(mask[nMask], name[nName]))
        {
            ++nMask;
            ++nName;
        }
        else if (nAfterStar != std::wstring_view::npos)
        {
            nMask = nAfterStar;
            nName = ++nStarTakesUpTo;
        }
        else
            return false;
    }
    while (nMask < mask.size() && mask[nMask] == L'*')
        ++nMask;
    return nMask == mask.size();
}
