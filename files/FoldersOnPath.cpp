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

// The name of the open folder where it really is, whatever link led to it; empty when the
// system cannot tell.
CString RealNameOf(HANDLE hFolder)
{
    wchar_t wszPath[MAX_PATH * 2];
    const DWORD nLength =
        GetFinalPathNameByHandleW(hFolder, wszPath, MAX_PATH * 2, VOLUME_NAME_NONE);
    if (nLength == 0 || nLength >= MAX_PATH * 2)
        return CString();
    const std::wstring_view path(wszPath, nLength);
    const std::string strName = ExactAnsiText(path.substr(path.find_last_of(L'\\') + 1));
    return CString(strName.data(), static_cast<int>(strName.size()));
}
} // namespace

bool CFoldersOnPath::Enter(const CString& strFolder, bool bLinked)
{
    const bool bBelowLink = bLinked || (!m_arrFolders.empty() && m_arrFolders.back().bBelowLink);
    CFolder folder{strFolder, NameOf(strFolder), CString(), bBelowLink, false, std::nullopt};
    // Below a link, a plain folder leads back in under the name of a folder on the path; any
    // other plain folder costs no call.
    if (bLinked || (bBelowLink && IsNameOnPath(folder.strName)))
    {
        Read(folder);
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

bool CFoldersOnPath::IsNameOnPath(const CString& strName) const
{
    for (const CFolder& folder : m_arrFolders)
        if (lstrcmpiA(folder.strName, strName) == 0 ||
            (!folder.strRealName.IsEmpty() && lstrcmpiA(folder.strRealName, strName) == 0))
            return true;
    return false;
}

bool CFoldersOnPath::IsInside(const CFileIdentity& identity)
{
    for (CFolder& folder : m_arrFolders)
    {
        if (!folder.bRead)
            Read(folder);
        if (folder.identity == identity)
            return true;
    }
    return false;
}

// A folder that cannot be opened keeps no identity: the walk then goes on as it would without
// the question, and its listing decides.
void CFoldersOnPath::Read(CFolder& folder)
{
    folder.bRead = true;
    // An empty path is the current directory. Opening a folder needs the backup flag, and no
    // access beyond its attributes, which is granted wherever the folder can be listed.
    const HANDLE hFolder =
        CreateFileA(folder.strPath.IsEmpty() ? "." : static_cast<const char*>(folder.strPath),
                    FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFolder == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(hFolder, &information))
        folder.identity = CFileIdentity::Of(information);
    folder.strRealName = RealNameOf(hFolder);
    CloseHandle(hFolder);
}
