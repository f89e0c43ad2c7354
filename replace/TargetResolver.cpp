#include "replace/TargetResolver.h"

#include "files/EntryName.h"
#include "replace/ScopedFileHandle.h"

namespace
{
// What a new file made beside the file does not get from it.
constexpr DWORD kOnlyTheFileItselfHas = FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_COMPRESSED;

// A name that the code page cannot hold reads '?', which no real name has: such a path
// opens nothing.
bool CanBeOpenedByName(const std::string& strPath)
{
    return !strPath.empty() && strPath.size() <= kLongestAnsiPath &&
           strPath.find('?') == std::string::npos;
}
} // namespace

bool CTargetResolver::Resolve(const char* pszPath, RewriteTarget& target)
{
    CScopedFileHandle file(m_fileSystem, m_backOff.Open(pszPath, &CFileSystem::OpenForReading));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file.IsOpen() || !m_fileSystem.GetInformation(file.Get(), information) ||
        !m_fileSystem.GetIdentity(file.Get(), target.identity))
        return false;
    target.dwAttributes = information.dwFileAttributes;
    target.ftCreated = information.ftCreationTime;
    target.stamp = CFileStamp::Of(information);
    const bool bMayBePutInPlace = MayBePutInPlace(information);
    const bool bKnowsRealPath = (bMayBePutInPlace || !target.identity.IsTrusted()) &&
                                m_fileSystem.GetFinalPath(file.Get(), target.strRealPath);
    if (!bKnowsRealPath)
        target.strRealPath.clear();
    const bool bByName = bMayBePutInPlace && bKnowsRealPath &&
                         CanBeOpenedByName(target.strRealPath) && PlaceLeadsBack(pszPath, target);
    target.way = bByName ? CommitWay::PutInPlace : CommitWay::WriteInto;
    return true;
}

// A new file can take the place only of a file with one name, which holds nothing that a new
// file made beside it lacks: a file with several names is written into, so that every name
// reads the new content.
bool CTargetResolver::MayBePutInPlace(const BY_HANDLE_FILE_INFORMATION& information)
{
    return information.nNumberOfLinks == 1 &&
           (information.dwFileAttributes & kOnlyTheFileItselfHas) == 0 &&
           m_fileSystem.NewFilesCanCarryAccess();
}

// The real path, where it is not the listed one (a link, a short name), must open the file
// itself: a path drops a name's trailing dot ("x.txt." names "x.txt"), and Wine gives a Unix
// name's backslash as it is, so that the path leads into a subfolder. A file put in place
// there would take the place of another file.
bool CTargetResolver::PlaceLeadsBack(const char* pszPath, const RewriteTarget& target)
{
    char szFullPath[MAX_PATH];
    const DWORD dwLength = GetFullPathNameA(pszPath, MAX_PATH, szFullPath, nullptr);
    if (dwLength != 0 && dwLength < MAX_PATH &&
        lstrcmpiA(target.strRealPath.c_str(), szFullPath) == 0)
        return true;
    CScopedFileHandle place(m_fileSystem, m_fileSystem.OpenForReading(target.strRealPath.c_str()));
    CFileIdentity identity;
    return place.IsOpen() && m_fileSystem.GetIdentity(place.Get(), identity) &&
           identity.IsTrusted() && identity == target.identity;
}
