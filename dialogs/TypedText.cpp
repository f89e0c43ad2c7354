#include "dialogs/TypedText.h"

#include "files/CodePagePath.h"
#include "platform/AnsiCodePage.h"

#include <string>

namespace
{
CString ToCString(const std::string& strText)
{
    return CString(strText.data(), static_cast<int>(strText.size()));
}
} // namespace

CString TypedPath(const CWnd& box)
{
    return CodePagePath(box.GetWindowTextUtf16().c_str());
}

CString TypedMasks(const CWnd& box)
{
    return ToCString(ExactAnsiText(box.GetWindowTextUtf16()));
}

bool TypedCodePageText(const CWnd& box, CString& rText)
{
    const std::wstring text = box.GetWindowTextUtf16();
    rText = ToCString(ExactAnsiText(text));
    return IsAnsiCodePageText(text);
}
