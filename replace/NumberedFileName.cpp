#include "replace/NumberedFileName.h"

namespace
{
// The longest name that file systems take.
constexpr size_t kLongestName = 255;

// Where the last name of the path starts.
size_t NameStart(std::wstring_view path)
{
    const size_t nSeparator = path.find_last_of(L"\\/:");
    return nSeparator == std::wstring_view::npos ? 0 : nSeparator + 1;
}

std::wstring Numbered(unsigned nNumber)
{
    return nNumber == 0 ? std::wstring() : L"~" + std::to_wstring(nNumber);
}
} // namespace

std::wstring NumberedFileName(std::wstring_view path, unsigned nNumber)
{
    std::wstring name(path);
    // A dot in a folder's name is no extension.
    size_t nDot = path.rfind(L'.');
    if (nDot == std::wstring_view::npos || nDot <= NameStart(path))
        nDot = path.size();
    return name.insert(nDot, Numbered(nNumber));
}

std::wstring SideFileName(std::wstring_view target, std::wstring_view tag, unsigned nNumber)
{
    const size_t nNameStart = NameStart(target);
    const std::wstring suffix = Numbered(nNumber) + L".~" + std::wstring(tag);
    const size_t nKept = std::min(target.size() - nNameStart, kLongestName - suffix.size());
    return std::wstring(target.substr(0, nNameStart + nKept)) + suffix;
}
