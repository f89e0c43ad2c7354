#include "files/CodePagePath.h"

#include "platform/AnsiCodePage.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>

namespace
{
// The entry that the last name in the path names, if any.
bool FindEntry(const std::wstring& path, WIN32_FIND_DATAW& entry)
{
    const HANDLE hFind = FindFirstFileW(path.c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    return true;
}

// The short name of the last name in the path, empty when it has none, or when a path with it
// leads to another entry of the folder, which a file system that makes short names by hashing
// the long ones can give the same short name.
std::wstring ShortNameOf(const std::wstring& path)
{
    WIN32_FIND_DATAW entry;
    if (!FindEntry(path, entry) || entry.cAlternateFileName[0] == L'\0')
        return std::wstring();
    const std::wstring shortPath =
        path.substr(0, path.find_last_of(L"\\/") + 1) + entry.cAlternateFileName;
    WIN32_FIND_DATAW reached;
    if (!FindEntry(shortPath, reached) || std::wcscmp(reached.cFileName, entry.cFileName) != 0)
        return std::wstring();
    return entry.cAlternateFileName;
}

bool IsSpelledExactly(const std::string& strName)
{
    return strName.find('?') == std::string::npos;
}

// A typed path may hold wildcards, which name no entry: looked up, they would lead to the
// short name of whatever entry they match.
bool HasWildcards(std::wstring_view name)
{
    return name.find_first_of(L"*?") != std::wstring_view::npos;
}
} // namespace

CString CodePagePath(const wchar_t* pwszPath)
{
    const std::wstring_view path(pwszPath);
    std::string strPath;
    size_t nStart = 0;
    for (;;)
    {
        const size_t nEnd = std::min(path.find_first_of(L"\\/", nStart), path.size());
        const std::wstring_view name = path.substr(nStart, nEnd - nStart);
        std::string strName = ExactAnsiText(name);
        if (!IsSpelledExactly(strName) && !HasWildcards(name))
        {
            const std::string strShortName =
                ExactAnsiText(ShortNameOf(std::wstring(path.substr(0, nEnd))));
            if (!strShortName.empty() && IsSpelledExactly(strShortName))
                strName = strShortName;
        }
        strPath += strName;
        if (nEnd == path.size())
            return CString(strPath.data(), static_cast<int>(strPath.size()));
        strPath += static_cast<char>(path[nEnd]);
        nStart = nEnd + 1;
    }
}
