#include "files/DirectoryWalk.h"

#include "files/FilePath.h"
#include "files/PathText.h"

#include <cstring>
#include <utility>

namespace
{
bool IsDirectory(const WIN32_FIND_DATAA& entry) noexcept
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsLinked(const WIN32_FIND_DATAA& entry) noexcept
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool IsDotName(const WIN32_FIND_DATAA& entry) noexcept
{
    return std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0;
}
} // namespace

CDirectoryWalk::CDirectoryWalk(const Options& options,
                               std::vector<std::vector<CFileInfo>>& arrArrivals)
    : m_options(options), m_arrArrivals(arrArrivals)
{
    m_arrArrivals.resize(m_options.arrMasks.size());
}

int CDirectoryWalk::Walk(const std::wstring& folder, const CString& strFolder)
{
    const std::wstring path = FilePath::Openable(folder);
    if (path.empty())
        return 0;
    SortMasks(FilePath::IsOnNetworkVolume(path));
    return Descend({path, strFolder, strFolder.Find("?") < 0}, false);
}

// On a network volume the server matches a listing's pattern by rules of its own: there only
// the masks that match every name are matched here.
void CDirectoryWalk::SortMasks(bool bOnNetworkVolume)
{
    m_arrMatchedHere.clear();
    m_arrListed.clear();
    for (size_t nMask = 0; nMask < m_options.arrMasks.size(); ++nMask)
    {
        std::wstring mask = FilePath::Widened(m_options.arrMasks[nMask]);
        if (CNameMatcher::MatchesEveryName(mask) ||
            (!bOnNetworkVolume && CNameMatcher::IsRepeatable(mask)))
            m_arrMatchedHere.push_back({nMask, CNameMatcher(std::move(mask))});
        else
            m_arrListed.push_back(nMask);
    }
}

int CDirectoryWalk::Descend(const Folder& folder, bool bLinked)
{
    if (!m_foldersOnPath.Enter(folder.path, bLinked))
        return 0;
    const int nCount = WalkInside(folder);
    m_foldersOnPath.Leave();
    return nCount;
}

int CDirectoryWalk::WalkInside(const Folder& folder)
{
    OwnFiles ownFiles(m_arrMatchedHere.size());
    int nCount = FolderPass(folder, ownFiles);
    if (IsCancelled())
        return nCount;
    nCount += CollectOwnFiles(ownFiles);
    for (size_t nMask : m_arrListed)
    {
        if (IsCancelled())
            break;
        nCount += PatternPass(folder, nMask);
    }
    return nCount;
}

// The "*" listing: subfolders are walked as they come, while the folder's own files wait
// until the walks below have collected theirs.
int CDirectoryWalk::FolderPass(const Folder& folder, OwnFiles& ownFiles)
{
    int nCount = 0;
    for (CFindListing listing(folder.path + L'*'); listing.HasEntry(); listing.MoveNext())
    {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        if (!IsDirectory(entry))
            KeepOwnFile(listing, folder, ownFiles);
        else if (!IsDotName(entry))
        {
            const CFileInfo subfolder = Record(listing, folder);
            if (m_options.bAddFolders)
                nCount += CollectForEveryMask(subfolder);
            if (m_options.bDescend)
                nCount +=
                    Descend({FilePath::Join(folder.path, listing.WideEntry().cFileName) + L'\\',
                             subfolder.m_strFullPath + '\\',
                             folder.bOpensBySpelling && listing.OpensBySpelling()},
                            IsLinked(entry));
        }
        if (IsCancelled())
            break;
    }
    return nCount;
}

// The record is made once; each further mask that matches the file takes a copy that shares
// its paths.
void CDirectoryWalk::KeepOwnFile(const CFindListing& listing, const Folder& folder,
                                 OwnFiles& ownFiles) const
{
    const CFileInfo* pRecord = nullptr;
    for (size_t nMatched = 0; nMatched < m_arrMatchedHere.size(); ++nMatched)
    {
        if (!m_arrMatchedHere[nMatched].matcher.Matches(listing.WideEntry()))
            continue;
        std::vector<CFileInfo>& taken = ownFiles[nMatched];
        taken.push_back(pRecord != nullptr ? *pRecord : Record(listing, folder));
        pRecord = &taken.back();
    }
}

int CDirectoryWalk::CollectOwnFiles(OwnFiles& ownFiles)
{
    int nCount = 0;
    for (size_t nMatched = 0; nMatched < m_arrMatchedHere.size(); ++nMatched)
        for (CFileInfo& rec : ownFiles[nMatched])
        {
            Collect(std::move(rec), m_arrMatchedHere[nMatched].nMask);
            ++nCount;
            if (IsCancelled())
                return nCount;
        }
    return nCount;
}

int CDirectoryWalk::PatternPass(const Folder& folder, size_t nMask)
{
    const CString& strMask = m_options.arrMasks[nMask];
    // A mask that names a folder ("sub\*.txt") lists that folder: its entries are joined to
    // it, so that every record names the file that was listed.
    const CString strMaskFolder = FolderPart(strMask);
    const Folder listed{FilePath::Descended(folder.path, FilePath::Widened(strMaskFolder)),
                        folder.strSpelled + strMaskFolder, folder.bOpensBySpelling};
    const std::wstring pattern =
        listed.path + FilePath::Widened(strMask.Mid(strMaskFolder.GetLength()));
    int nCount = 0;
    for (CFindListing listing(pattern); listing.HasEntry(); listing.MoveNext())
    {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        if (!IsDirectory(entry))
        {
            Collect(Record(listing, listed), nMask);
            ++nCount;
        }
        if (IsCancelled())
            break;
    }
    return nCount;
}

// The one place where an entry's spelling is joined to its folder's: records and the walk's
// descent take their spelt paths from here. A spelling that does not open the entry leaves
// the record with the path that does.
CFileInfo CDirectoryWalk::Record(const CFindListing& listing, const Folder& folder)
{
    CFileInfo rec;
    rec.FillFromFindData(listing.Entry(), folder.strSpelled, 0);
    if (!folder.bOpensBySpelling || !listing.OpensBySpelling())
        rec.m_wstrOpenPath = FilePath::Join(folder.path, listing.WideEntry().cFileName);
    return rec;
}

int CDirectoryWalk::CollectForEveryMask(const CFileInfo& rec)
{
    for (size_t nMask = 0; nMask < m_arrArrivals.size(); ++nMask)
        Collect(rec, nMask);
    return static_cast<int>(m_arrArrivals.size());
}

void CDirectoryWalk::Collect(CFileInfo rec, size_t nMask)
{
    m_arrArrivals[nMask].push_back(std::move(rec));
    if (m_options.plTally)
        InterlockedIncrement(m_options.plTally);
}

bool CDirectoryWalk::IsCancelled() const noexcept
{
    return m_options.pnCancel && m_options.pnCancel->load() != 0;
}
