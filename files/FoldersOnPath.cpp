#include "files/FoldersOnPath.h"

#include "files/FilePath.h"

#include <windows.h>

#include <string>
#include <utility>

namespace
{
// What follows the last backslash before the folder's trailing one.
std::wstring NameOf(std::wstring_view path)
{
    if (!path.empty() && path.back() == L'\\')
        path.remove_suffix(1);
    return std::wstring(path.substr(path.find_last_of(L'\\') + 1));
}
} // namespace

bool CFoldersOnPath::Enter(const std::wstring& path, bool bLinked)
{
    const bool bBelowLink = bLinked || (!m_arrFolders.empty() && m_arrFolders.back().bBelowLink);
    CFolder folder{path, NameOf(path), std::wstring(), bBelowLink, false, std::nullopt};
    // Below a link, a plain folder leads back in under the name of a folder on the path; any
    // other plain folder costs no call.
    if (bLinked || (bBelowLink && IsNameOnPath(folder.name)))
    {
        Identify(folder);
        if (folder.identity && IsInside(folder))
            return false;
    }
    m_arrFolders.push_back(std::move(folder));
    return true;
}

void CFoldersOnPath::Leave()
{
    m_arrFolders.pop_back();
}

bool CFoldersOnPath::IsNameOnPath(const std::wstring& name) const
{
    for (const CFolder& folder : m_arrFolders)
        if (FilePath::IsSameName(folder.name, name) ||
            (!folder.realPath.empty() && FilePath::IsSameName(NameOf(folder.realPath), name)))
            return true;
    return false;
}

bool CFoldersOnPath::IsInside(const CFolder& entered)
{
    const bool bTrusted = entered.identity->IsTrusted();
    if (!bTrusted && entered.realPath.empty())
        return false;
    for (CFolder& folder : m_arrFolders)
    {
        if (!folder.bIdentified)
            Identify(folder);
        if (folder.identity == entered.identity &&
            (bTrusted || folder.realPath == entered.realPath))
            return true;
    }
    return false;
}

// A folder that cannot be opened keeps no identity: the walk then goes on as it would without
// the question, and its listing decides.
void CFoldersOnPath::Identify(CFolder& folder)
{
    folder.bIdentified = true;
    // Opening a folder needs the backup flag, and no access beyond its attributes, which is
    // granted wherever the folder can be listed.
    const HANDLE hFolder = CreateFileW(folder.path.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFolder == INVALID_HANDLE_VALUE)
        return;
    CFileIdentity identity;
    if (CFileIdentity::Read(hFolder, identity))
        folder.identity = identity;
    folder.realPath = FilePath::RealPathOf(hFolder);
    CloseHandle(hFolder);
}
