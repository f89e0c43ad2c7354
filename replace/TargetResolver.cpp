#include "replace/TargetResolver.h"

#include "files/FilePath.h"
#include "replace/ScopedFileHandle.h"

namespace
{
// What a new file made beside the file does not get from it.
constexpr DWORD kOnlyTheFileItselfHas = FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_COMPRESSED;
} // namespace

// The real path tells a file from every other, except for a file with several names (each its
// own real path), one on a share (whose server may be reached by two names) and one reached by
// a name ending in a dot or a blank (Wine drops it from the real path): those, and a file whose
// real path the system does not give, are known by their identity. Under Wine an identity
// costs a round trip to another process, ten times a real path.
bool CTargetResolver::Resolve(HANDLE hFile, const wchar_t* pszPath, RewriteTarget& target)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!m_fileSystem.GetInformation(hFile, information))
        return false;
    target.dwAttributes = information.dwFileAttributes;
    target.ftCreated = information.ftCreationTime;
    target.stamp = CFileStamp::Of(information);
    const bool bKnowsRealPath = m_fileSystem.GetFinalPath(hFile, target.realPath);
    if (!bKnowsRealPath)
        target.realPath.clear();
    target.identity.reset();
    if (!bKnowsRealPath || information.nNumberOfLinks > 1 || FilePath::IsOnShare(target.realPath) ||
        FilePath::HasNameThatPathsDrop(pszPath))
    {
        CFileIdentity identity;
        if (!m_fileSystem.GetIdentity(hFile, identity))
            return false;
        target.identity = identity;
    }
    const bool bByName =
        MayBePutInPlace(information) && bKnowsRealPath && PlaceLeadsBack(hFile, pszPath, target);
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

// The real path, where it is not the listed one (a link), must open the file itself: a file
// put in place there would otherwise take the place of another file.
bool CTargetResolver::PlaceLeadsBack(HANDLE hFile, const wchar_t* pszPath,
                                     const RewriteTarget& target)
{
    if (FilePath::IsSameName(FilePath::Openable(pszPath), target.realPath))
        return true;
    CScopedFileHandle place(m_fileSystem, m_fileSystem.OpenForReading(target.realPath.c_str()));
    CFileIdentity identity;
    if (target.identity)
        identity = *target.identity;
    else if (!m_fileSystem.GetIdentity(hFile, identity))
        return false;
    CFileIdentity placeIdentity;
    return place.IsOpen() && m_fileSystem.GetIdentity(place.Get(), placeIdentity) &&
           identity.IsTrusted() && placeIdentity == identity;
}
