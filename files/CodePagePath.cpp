#include "files/CodePagePath.h"

#include "platform/AnsiCodePage.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace
{
// The short name of the last name in the path, empty when it has none.
std::wstring ShortNameOf(const std::wstring& strPath)
{
    WIN32_FIND_DATAW entry;
    const HANDLE hFind = FindFirstFileW(strPath.c_str(), &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return std::wstring();
    FindClose(hFind);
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
