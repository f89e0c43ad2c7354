/*
 * Converts between code page text, UTF-16 text and paths with the "\\?\" prefix, working on the
 * text alone wherever the system need not be asked. Openable makes the prefixed form that
 * IsOnNetworkVolume, Descended and Join build on, and RealPathOf gets the same form from an open
 * handle. Spelling goes the other way, to what the user reads, and reports whether that text still
 * opens the entry. Nothing is kept between calls; where the system gives no path, the result is
 * empty.
 */
#include "files/FilePath.h"

#include "platform/AnsiCodePage.h"

#include <windows.h>

#include <algorithm>

namespace
{
constexpr std::wstring_view kPrefix = L"\\\\?\\";
constexpr std::wstring_view kSharePrefix = L"\\\\?\\UNC\\";
// Besides '?' and the backslash, which the spelling shows as '?'.
constexpr std::wstring_view kNeverInAWindowsName = L"*|<>\"/";
} // namespace

std::wstring FilePath::Widened(const CString& strText)
{
    const int nLength = strText.GetLength();
    if (nLength == 0)
        return std::wstring();
    // A character takes no more UTF-16 units than it has bytes, so nLength units are room enough;
    // the resize below cuts what double-byte characters leave over.
    std::wstring text(static_cast<size_t>(nLength), L'\0');
    const int nWide = MultiByteToWideChar(CP_ACP, 0, strText, nLength, text.data(), nLength);
    text.resize(static_cast<size_t>(std::max(nWide, 0)));
    return text;
}

std::wstring FilePath::Openable(const std::wstring& path)
{
    if (path.compare(0, kPrefix.size(), kPrefix) == 0)
        return path;
    // GetFullPathNameW fails on an empty path, which here means the current folder.
    const std::wstring relative = path.empty() ? L".\\" : path;
    std::wstring full(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD dwLength = GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (dwLength == 0)
            return std::wstring();
        // On success the length leaves out the terminating null and so is below the buffer's size;
        // otherwise it is the size needed, and the call is repeated, since the current folder may
        // change in between.
        if (dwLength < full.size())
        {
            full.resize(dwLength);
            break;
        }
        full.resize(dwLength + 1);
    }
    // The two leading backslashes give way to the share prefix: "\\server\share\x" becomes
    // "\\?\UNC\server\share\x".
    if (full.compare(0, 2, L"\\\\") == 0)
        return std::wstring(kSharePrefix) + full.substr(2);
    return std::wstring(kPrefix) + full;
}

bool FilePath::IsOnNetworkVolume(const std::wstring& path)
{
    if (IsOnShare(path))
        return true;
    const size_t nRootEnd = path.find(L'\\', kPrefix.size());
    // A path without the prefix or without a backslash after its root cannot be asked about, and
    // counts as a network one.
    if (path.compare(0, kPrefix.size(), kPrefix) != 0 || nRootEnd == std::wstring::npos)
        return true;
    // A drive's root is asked without the prefix ("C:\"), a volume's by its name with it.
    const bool bDrive = path.compare(kPrefix.size() + 1, 2, L":\\") == 0;
    // For "\\?\C:\x\" the root ends at index 6 and starts at 4, which gives the three characters
    // "C:\".
    const size_t nRootStart = bDrive ? kPrefix.size() : 0;
    const std::wstring root = path.substr(nRootStart, nRootEnd + 1 - nRootStart);
    const UINT uType = GetDriveTypeW(root.c_str());
    return uType == DRIVE_REMOTE || uType == DRIVE_UNKNOWN || uType == DRIVE_NO_ROOT_DIR;
}

std::wstring FilePath::Descended(const std::wstring& folder, std::wstring_view relative)
{
    // The root: "\\?\C:\" or "\\?\UNC\server\share\".
    size_t nRootLength = folder.find(L'\\', kPrefix.size()) + 1;
    // The first search stopped behind "UNC\"; two more steps pass the server and the share, so
    // that ".." cannot remove either.
    if (folder.compare(0, kSharePrefix.size(), kSharePrefix) == 0)
        for (int nPart = 0; nPart < 2 && nRootLength < folder.size(); ++nPart)
            nRootLength = folder.find(L'\\', nRootLength) + 1;
    std::wstring path = folder;
    while (!relative.empty())
    {
        const size_t nEnd = std::min(relative.find(L'\\'), relative.size());
        const std::wstring_view name = relative.substr(0, nEnd);
        if (name == L"..")
        {
            // The search starts before the trailing backslash, so "\\?\C:\a\b\" is cut to
            // "\\?\C:\a\"; at the root ".." changes nothing.
            if (path.size() > nRootLength)
                path.erase(path.find_last_of(L'\\', path.size() - 2) + 1);
        }
        else if (name != L"." && !name.empty())
            path.append(name).append(1, L'\\');
        relative.remove_prefix(std::min(nEnd + 1, relative.size()));
    }
    return path;
}

std::wstring FilePath::Join(const std::wstring& folder, std::wstring_view name)
{
    std::wstring path = folder;
    path.append(name);
    // Only the appended name is changed; the folder's own backslashes must stay separators.
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(folder.size()), path.end(), L'\\',
                 L'?');
    return path;
}

std::wstring FilePath::RealPathOf(HANDLE hFile)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD dwLength = GetFinalPathNameByHandleW(
            hFile, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
        if (dwLength == 0)
            return std::wstring();
        if (dwLength < path.size())
            return path.substr(0, dwLength);
        // A buffer too small gets the length it needs; Wine's count leaves out the terminating
        // null that Windows counts.
        path.resize(dwLength + 1);
    }
}

bool FilePath::HasNameThatPathsDrop(std::wstring_view path)
{
    if (path.compare(0, kPrefix.size(), kPrefix) == 0)
        path.remove_prefix(kPrefix.size());
    while (!path.empty())
    {
        const size_t nEnd = std::min(path.find(L'\\'), path.size());
        const std::wstring_view name = path.substr(0, nEnd);
        // "." and ".." end in a dot too, but are steps on the path rather than names that lose it.
        if (!name.empty() && name != L"." && name != L".." &&
            (name.back() == L'.' || name.back() == L' '))
            return true;
        path.remove_prefix(std::min(nEnd + 1, path.size()));
    }
    return false;
}

bool FilePath::IsOnShare(std::wstring_view path)
{
    return path.compare(0, kSharePrefix.size(), kSharePrefix) == 0;
}

bool FilePath::IsSameName(std::wstring_view one, std::wstring_view other)
{
    // The lengths are passed because a view need not end in a null.
    return CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

// The backslash is replaced before the conversion: in a double-byte code page the second byte
// of a character can be that of a backslash.
CString FilePath::Spelling(std::wstring_view name, bool& bOpensByIt)
{
    std::wstring shown(name);
    std::replace(shown.begin(), shown.end(), L'\\', L'?');
    const std::string strName = ExactAnsiText(shown);
    bOpensByIt = !name.empty() && strName.find('?') == std::string::npos &&
                 name.find_first_of(kNeverInAWindowsName) == std::wstring_view::npos &&
                 name.back() != L'.' && name.back() != L' ';
    return CString(strName.data(), static_cast<int>(strName.size()));
}
