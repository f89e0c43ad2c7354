#include "files/FoldersOnPath.h"

#include <windows.h>

#include <utility>

namespace
{
// Nothing when the folder cannot be opened: the walk then goes on as it would without the
// question, and its listing decides.
std::optional<CFileIdentity> IdentityOf(const CString& strFolder)
{
    // An empty path is the current directory. Opening a folder needs the backup flag, and no
    // access beyond its attributes, which is granted wherever the folder can be listed.
    const HANDLE hFolder =
        CreateFileA(strFolder.IsEmpty() ? "." : static_cast<const char*>(strFolder),
                    FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFolder == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    const BOOL bRead = GetFileInformationByHandle(hFolder, &information);
    CloseHandle(hFolder);
    if (!bRead)
        return std::nullopt;
    return CFileIdentity::Of(information);
}
} // namespace

bool CFoldersOnPath::Enter(const CString& strFolder, bool bLinked)
{
    const bool bBelowLink = bLinked || (!m_arrFolders.empty() && m_arrFolders.back().bBelowLink);
    CFolder folder{strFolder, bBelowLink, false, std::nullopt};
    if (folder.bBelowLink)
    {
        folder.identity = IdentityOf(strFolder);
        folder.bIdentityRead = true;
        if (folder.identity && IsInside(*folder.identity))
            return false;
    }
    m_arrFolders.push_back(std::move(folder));
    return true;
}

void CFoldersOnPath::Leave()
{
    m_arrFolders.pop_back();
}

bool CFoldersOnPath::IsInside(const CFileIdentity& identity)
{
    for (CFolder& folder : m_arrFolders)
    {
        if (!folder.bIdentityRead)
        {
            folder.identity = IdentityOf(folder.strPath);
            folder.bIdentityRead = true;
        }
        if (folder.identity == identity)
            return true;
    }
    return false;
}
