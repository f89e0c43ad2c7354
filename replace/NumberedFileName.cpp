#include "replace/NumberedFileName.h"

std::string NumberedFileName(std::string_view path, unsigned nNumber)
{
    std::string strName(path);
    if (nNumber == 0)
        return strName;
    const size_t nNameStart = path.find_last_of("\\/:") + 1;
    size_t nDot = path.rfind('.');
    if (nDot == std::string_view::npos || nDot <= nNameStart)
        nDot = path.size();
    return strName.insert(nDot, "~" + std::to_string(nNumber));
}
