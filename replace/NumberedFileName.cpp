#include "replace/NumberedFileName.h"

#include <algorithm>

namespace
{
size_t NameStart(std::string_view path)
{
    return path.find_last_of("\\/:") + 1;
}
} // namespace

std::string NumberedFileName(std::string_view path, unsigned nNumber)
{
    std::string strName(path);
    if (nNumber == 0)
        return strName;
    const size_t nNameStart = NameStart(path);
    size_t nDot = path.rfind('.');
    if (nDot == std::string_view::npos || nDot <= nNameStart)
        nDot = path.size();
    return strName.insert(nDot, "~" + std::to_string(nNumber));
}

std::string SideFileName(std::string_view target, std::string_view tag, unsigned nNumber,
                         size_t nLongestPath)
{
    std::string strFull = NumberedFileName(std::string(target) + ".~" + std::string(tag), nNumber);
    if (strFull.size() <= nLongestPath)
        return strFull;

    const std::string_view folder = target.substr(0, NameStart(target));
    const std::string_view name = target.substr(folder.size());
    std::string strSuffix = ".~" + std::to_string(nNumber);
    if (strSuffix.size() >= name.size())
        strSuffix.erase(0, 1);
    const size_t nDot = name.rfind('.');
    const std::string_view stem =
        nDot == std::string_view::npos || nDot == 0 ? name : name.substr(0, nDot);
    const size_t nKept =
        std::min(stem.size(), name.size() - std::min(name.size(), strSuffix.size()));
    return std::string(folder) + std::string(stem.substr(0, nKept)) + strSuffix;
}
