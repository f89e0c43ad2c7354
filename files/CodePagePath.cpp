#include "files/CodePagePath.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace
{
std::string ToCodePage(std::wstring_view text)
{
    std::string strText;
    if (text.empty())
        return strText;
    const int nWide = static_cast<int>(text.size());
    const int nLength =
        WideCharToMultiByte(CP_ACP, 0, text.data(), nWide, nullptr, 0, nullptr, nullptr);
    strText.resize(nLength);
    if (nLength == 0 || WideCharToMultiByte(CP_ACP, 0, text.data(), nWide, strText.data(), nLength,
                                            nullptr, nullptr) != nLength)
        strText.clear();
    return strText;
}

// Whether the code page spells the name exactly: a character that it lacks comes out as '?'
// or as a best fit ("l" for "ł", which would name another file), and reads back otherwise.
bool SpelledExactly(std::wstring_view name, const std::string& strSpelling)
{
    const int nLength = static_cast<int>(strSpelling.size());
    std::wstring readBack(name.size(), L'\0');
    return MultiByteToWideChar(CP_ACP, 0, strSpelling.data(), nLength, readBack.data(),
                               static_cast<int>(readBack.size())) ==
               static_cast<int>(name.size()) &&
           readBack == name;
}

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
        std::string strName = ToCodePage(name);
        if (!SpelledExactly(name, strName))
        {
            const std::wstring shortName = ShortNameOf(std::wstring(path.substr(0, nEnd)));
            const std::string strShortName = ToCodePage(shortName);
            if (!shortName.empty() && SpelledExactly(shortName, strShortName))
                strName = strShortName;
        }
        strPath += strName;
        if (nEnd == path.size())
            return CString(strPath.data(), static_cast<int>(strPath.size()));
        strPath += static_cast<char>(path[nEnd]);
        nStart = nEnd + 1;
    }
}
