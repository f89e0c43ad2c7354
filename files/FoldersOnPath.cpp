#include "files/FoldersOnPath.h"

#include "files/PathText.h"
#include "platform/AnsiCodePage.h"

#include <windows.h>

#include <string>
#include <utility>

namespace
{
// What follows the last backslash before the folder's trailing one, by character.
CString NameOf(const CString& strFolder)
{
    const CString strPath =
        EndsInBackslash(strFolder) ? strFolder.Left(strFolder.GetLength() - 1) : strFolder;
    return strPath.Mid(FolderPart(strPath).GetLength());
}

// The full path of the open folder where it really is, whatever link led to it; empty when
// the system cannot tell.
std::wstring RealPathOf(HANDLE hFolder)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD dwLength = GetFinalPathNameByHandleW(
            hFolder, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
        if (dwLength == 0)
            return std::wstring();
        if (dwLength < path.size())
            return path.substr(0, dwLength);
        // Wine's count of the length needed leaves out the terminating null.
        path.resize(dwLength + 1);
    }
}

CString LastNameOf(std::wstring_view path)
{
    const std::string strName = ExactAnsiText(path.substr(path.find_last_of(L'\\') + 1));
    return CString(strName.data(), static_cast<int>(strName.size()));
}
} // namespace

bool CFoldersOnPath::Enter(const CString& strFolder, bool bLinked)
{
    const bool bBelowLink = bLinked || (!m_arrFolders.empty() && m_arrFolders.back().bBelowLink);
    CFolder folder{strFolder, NameOf(strFolder), CString(), std::wstring(), bBelowLink,
                   false,     std::nullopt};
    // Below a link, a plain folder leads back in under the name of a folder on the path; any
    // other plain folder costs no call.
    if (bLinked || (bBelowLink && IsNameOnPath(folder.strName)))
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

bool CFoldersOnPath::IsNameOnPath(const CString& strName) const
{
    for (const CFolder& folder : m_arrFolders)
        if (lstrcmpiA(folder.strName, strName) == 0 ||
            (!folder.strRealName.IsEmpty() && lstrcmpiA(folder.strRealName, strName) == 0))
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
    // An empty path is the current directory. Opening a folder needs the backup flag, and no
    // access beyond its attributes, which is granted wherever the folder can be listed.
    const HANDLE hFolder =
        CreateFileA(folder.strPath.IsEmpty() ? "." : static_cast<const char*>(folder.strPath),
                    FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFolder == INVALID_HANDLE_VALUE)
        return;
    CFileIdentity identity;
    if (CFileIdentity::Read(hFolder, identity))
        folder.identity = identity;
    folder.realPath = RealPathOf(hFolder);
    if (!folder.realPath.empty())
        folder.strRealName = LastNameOf(folder.realPath);
    CloseHandle(hFolder);
}
