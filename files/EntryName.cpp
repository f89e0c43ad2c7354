#include "files/EntryName.h"

#include "files/FileIdentity.h"
#include "files/FindListing.h"
#include "platform/AnsiCodePage.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace
{
// The longest name that a file system gives no short name of its own: eight characters, a dot
// and three more.
constexpr size_t kLongestPlainShortName = 12;

// What an entry's path must leave room for. A folder's, for a name in it that has no short name
// to stand in for it (which covers the "\*" of its listing): past that, only the folder's own
// short name brings such a file within reach.
size_t RoomAfter(bool bFolder) noexcept
{
    return bFolder ? 1 + kLongestPlainShortName : 0;
}

// Whether a name, joined to its folder, gives a path to the entry. A Windows name holds none
// of the characters below, but a Unix one may, and Wine lists it as it is: a path with one
// opens nothing. '?' also stands for a character outside the code page, and for a path
// separator in a Unix name (CFindListing). A path drops a name's trailing dot, and its
// trailing blanks at its end: "x.txt." names "x.txt", another file or none.
bool GivesAPath(const char* pszName) noexcept
{
    const size_t nLength = std::strlen(pszName);
    return std::strpbrk(pszName, "?*\"<>|") == nullptr &&
           (nLength == 0 || (pszName[nLength - 1] != '.' && pszName[nLength - 1] != ' '));
}

// What a call that fills a buffer and gives the length it needs when the buffer is too small
// writes; empty when it fails.
template <class Call> std::wstring FilledText(const Call& call)
{
    std::wstring text(MAX_PATH, L'\0');
    DWORD nLength = call(text.data(), static_cast<DWORD>(text.size()));
    if (nLength >= text.size())
    {
        text.resize(nLength);
        nLength = call(text.data(), nLength);
    }
    text.resize(nLength < text.size() ? nLength : 0);
    return text;
}

// The identity of the folder a path leads to, if it can be opened.
std::optional<CFileIdentity> FolderIdentity(const std::wstring& path)
{
    const HANDLE hFolder = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFolder == INVALID_HANDLE_VALUE)
        return std::nullopt;
    CFileIdentity identity;
    const bool bKnown = CFileIdentity::Read(hFolder, identity);
    CloseHandle(hFolder);
    return bKnown ? std::optional(identity) : std::nullopt;
}

// The short form of a path, empty when it has none that the code page spells, or when the
// short names in it lead elsewhere (see EntryPath). Asked in UTF-16 under the prefix that
// lifts MAX_PATH, which takes a full path: GetShortPathNameA takes no path beyond MAX_PATH,
// and a folder typed longer than that is the very one that needs its short path.
std::string ShortPathOf(const CString& strPath)
{
    const int nPath = strPath.GetLength();
    std::wstring path(static_cast<size_t>(nPath), L'\0');
    path.resize(
        static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, strPath, nPath, path.data(), nPath)));
    const std::wstring full = FilledText([&path](wchar_t* pwszBuffer, DWORD nSize) {
        return GetFullPathNameW(path.c_str(), nSize, pwszBuffer, nullptr);
    });
    // A share's "\\server\" reads "\\?\UNC\server\" under the prefix, a drive's "C:\"
    // "\\?\C:\". Any other form fails the call.
    const bool bShare = full.compare(0, 2, L"\\\\") == 0;
    const std::wstring_view plainHead = bShare ? L"\\\\" : L"";
    const std::wstring_view prefixedHead = bShare ? L"\\\\?\\UNC\\" : L"\\\\?\\";
    const std::wstring prefixed = std::wstring(prefixedHead) + full.substr(plainHead.size());
    const std::wstring shortPath = FilledText([&prefixed](wchar_t* pwszBuffer, DWORD nSize) {
        return GetShortPathNameW(prefixed.c_str(), pwszBuffer, nSize);
    });
    if (shortPath.compare(0, prefixedHead.size(), prefixedHead) != 0)
        return std::string();
    const std::optional<CFileIdentity> identity = FolderIdentity(prefixed);
    if (!identity || !(FolderIdentity(shortPath) == identity))
        return std::string();
    const std::string strShort =
        ExactAnsiText(std::wstring(plainHead) + shortPath.substr(prefixedHead.size()));
    return strShort.find('?') == std::string::npos ? strShort : std::string();
}
} // namespace

const char* EntryName(const WIN32_FIND_DATAA& entry, size_t nFolderLength) noexcept
{
    const char* pszShortName = entry.cAlternateFileName;
    if (pszShortName[0] == '\0' || !GivesAPath(pszShortName))
        return entry.cFileName;
    if (!GivesAPath(entry.cFileName))
        return pszShortName;
    const size_t nLength = std::strlen(entry.cFileName);
    const bool bFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool bTooLong = nFolderLength + nLength + RoomAfter(bFolder) > kLongestAnsiPath;
    return bTooLong && std::strlen(pszShortName) < nLength ? pszShortName : entry.cFileName;
}

CString EntryPath(const WIN32_FIND_DATAA& entry, const CString& strFolder)
{
    const char* pszName = EntryName(entry, static_cast<size_t>(strFolder.GetLength()));
    if (pszName == entry.cAlternateFileName)
    {
        // A name without wildcards lists the one entry that a path with it opens.
        const CString strPath = strFolder + pszName;
        const CFindListing reached(strPath);
        if (reached.HasEntry() && std::strcmp(reached.Entry().cFileName, entry.cFileName) == 0 &&
            CompareFileTime(&reached.Entry().ftCreationTime, &entry.ftCreationTime) == 0)
            return strPath;
    }
    return strFolder + entry.cFileName;
}

CString WalkedFolder(const CString& strFolder)
{
    // The folder's path ends in its backslash, which the room after it counts already.
    const size_t nLength = static_cast<size_t>(strFolder.GetLength());
    if (nLength == 0 || nLength - 1 + RoomAfter(true) <= kLongestAnsiPath)
        return strFolder;
    const std::string strShort = ShortPathOf(strFolder);
    if (strShort.empty() || strShort.size() >= nLength)
        return strFolder;
    return CString(strShort.data(), static_cast<int>(strShort.size()));
}
