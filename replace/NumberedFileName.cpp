#include "replace/NumberedFileName.h"

#include <algorithm>

namespace
{
// The length of text's first character: two bytes for a lead byte with a byte after it.
size_t CharacterLength(std::string_view text, size_t nAt, const CLeadBytes& leadBytes)
{
    return leadBytes.Contains(static_cast<unsigned char>(text[nAt])) && nAt + 1 < text.size() ? 2
                                                                                              : 1;
}

// Where the last name of the path starts, by character.
size_t NameStart(std::string_view path, const CLeadBytes& leadBytes)
{
    size_t nStart = 0;
    for (size_t nAt = 0; nAt < path.size(); nAt += CharacterLength(path, nAt, leadBytes))
    {
        if (path[nAt] == '\\' || path[nAt] == '/' || path[nAt] == ':')
            nStart = nAt + 1;
    }
    return nStart;
}

// The length of the longest run of whole characters at text's start that fits in nMost bytes.
size_t WholeCharacters(std::string_view text, size_t nMost, const CLeadBytes& leadBytes)
{
    size_t nAt = 0;
    while (nAt < text.size() && nAt + CharacterLength(text, nAt, leadBytes) <= nMost)
        nAt += CharacterLength(text, nAt, leadBytes);
    return nAt;
}
} // namespace

std::string NumberedFileName(std::string_view path, unsigned nNumber)
{
    std::string strName(path);
    if (nNumber == 0)
        return strName;
    // A dot in a folder's name is no extension. Byte by byte is enough here: the names numbered
    // end in an extension ("temp.txt", ".~new"), and no trail byte is a dot.
    const size_t nNameStart = NameStart(path, CLeadBytes());
    size_t nDot = path.rfind('.');
    if (nDot == std::string_view::npos || nDot <= nNameStart)
        nDot = path.size();
    return strName.insert(nDot, "~" + std::to_string(nNumber));
}

std::string SideFileName(std::string_view target, std::string_view tag, unsigned nNumber,
                         size_t nLongestPath, const CLeadBytes& leadBytes)
{
    std::string strFull = NumberedFileName(std::string(target) + ".~" + std::string(tag), nNumber);
    if (strFull.size() <= nLongestPath)
        return strFull;

    const std::string_view folder = target.substr(0, NameStart(target, leadBytes));
    const std::string_view name = target.substr(folder.size());
    std::string strSuffix = ".~" + std::to_string(nNumber);
    if (strSuffix.size() >= name.size())
        strSuffix.erase(0, 1);
    const size_t nDot = name.rfind('.');
    const std::string_view stem =
        nDot == std::string_view::npos || nDot == 0 ? name : name.substr(0, nDot);
    const size_t nKept =
        WholeCharacters(stem, name.size() - std::min(name.size(), strSuffix.size()), leadBytes);
    return std::string(folder) + std::string(stem.substr(0, nKept)) + strSuffix;
}
