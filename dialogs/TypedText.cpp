#include "dialogs/TypedText.h"

#include "platform/AnsiCodePage.h"

#include <string>

namespace
{
CString ToCString(const std::string& strText)
{
    return CString(strText.data(), static_cast<int>(strText.size()));
}
} // namespace

// Blanks around a path and the double quotes that a copied path carries belong to no folder's
// name: no name holds a quote or ends in a blank, and a leading blank is taken for one pasted
// with the path. They go, so that the path names the folder meant.
std::wstring TypedPath(const CWnd& box)
{
    std::wstring path = box.GetWindowTextUtf16();
    for (const wchar_t* pszAround : {L" \t", L"\""})
    {
        const size_t nFirst = path.find_first_not_of(pszAround);
        path = nFirst == std::wstring::npos
                   ? std::wstring()
                   : path.substr(nFirst, path.find_last_not_of(pszAround) - nFirst + 1);
    }
    return path;
}

CString CodePageSpelling(const std::wstring& text)
{
    return ToCString(ExactAnsiText(text));
}

CString TypedMasks(const CWnd& box)
{
    return CodePageSpelling(box.GetWindowTextUtf16());
}

bool TypedCodePageText(const CWnd& box, CString& rText)
{
    const std::wstring text = box.GetWindowTextUtf16();
    rText = ToCString(ExactAnsiText(text));
    return IsAnsiCodePageText(text);
}
