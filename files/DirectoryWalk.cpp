#include "files/DirectoryWalk.h"

#include "files/FindListing.h"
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

// Windows and Wine alike match "*.*" against names with and without a dot.
bool MatchesEveryName(const CString& strMask) noexcept
{
    return strMask == "*" || strMask == "*.*";
}
} // namespace

CDirectoryWalk::CDirectoryWalk(const Options& options,
                               std::vector<std::vector<CFileInfo>>& arrArrivals)
    : m_options(options), m_arrArrivals(arrArrivals)
{
    m_arrArrivals.resize(m_options.arrMasks.size());
    for (size_t nMask = 0; nMask < m_options.arrMasks.size(); ++nMask)
        (MatchesEveryName(m_options.arrMasks[nMask]) ? m_arrMatchAll : m_arrPatterns)
            .push_back(nMask);
}

int CDirectoryWalk::Walk(const CString& strFolder)
{
    return Descend(strFolder, false);
}

int CDirectoryWalk::Descend(const CString& strFolder, bool bLinked)
{
    if (!m_foldersOnPath.Enter(strFolder, bLinked))
        return 0;
    const int nCount = WalkInside(strFolder);
    m_foldersOnPath.Leave();
    return nCount;
}

int CDirectoryWalk::WalkInside(const CString& strFolder)
{
    std::vector<CFileInfo> arrOwnFiles;
    int nCount = FolderPass(strFolder, arrOwnFiles);
    if (IsCancelled())
        return nCount;
    nCount += CollectOwnFiles(arrOwnFiles);
    for (size_t nMask : m_arrPatterns)
    {
        if (IsCancelled())
            break;
        nCount += PatternPass(strFolder, nMask);
    }
    return nCount;
}

// The "*" listing: subfolders are walked as they come, while the folder's own files wait
// until the walks below have collected theirs.
int CDirectoryWalk::FolderPass(const CString& strFolder, std::vector<CFileInfo>& arrOwnFiles)
{
    int nCount = 0;
    for (CFindListing listing(strFolder + "*"); listing.HasEntry(); listing.MoveNext())
    {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        if (!IsDirectory(entry))
        {
            if (!m_arrMatchAll.empty())
                arrOwnFiles.push_back(Record(entry, strFolder));
        }
        else if (!IsDotName(entry))
        {
            const CFileInfo folder = Record(entry, strFolder);
            if (m_options.bAddFolders)
                nCount += CollectForEveryMask(folder);
            if (m_options.bDescend)
                nCount += Descend(folder.m_strFullPath + '\\', IsLinked(entry));
        }
        if (IsCancelled())
            break;
    }
    return nCount;
}

int CDirectoryWalk::CollectOwnFiles(std::vector<CFileInfo>& arrOwnFiles)
{
    int nCount = 0;
    for (size_t nMask : m_arrMatchAll)
    {
        // The last mask takes the records; any before it take copies that share the paths.
        const bool bLast = nMask == m_arrMatchAll.back();
        for (CFileInfo& rec : arrOwnFiles)
        {
            Collect(bLast ? std::move(rec) : rec, nMask);
            ++nCount;
            if (IsCancelled())
                return nCount;
        }
    }
    return nCount;
}

int CDirectoryWalk::PatternPass(const CString& strFolder, size_t nMask)
{
    const CString& strMask = m_options.arrMasks[nMask];
    // A mask that names a folder ("sub\*.txt") lists that folder: its entries are joined to
    // it, so that every record names the file that was listed.
    const CString strListedFolder = strFolder + FolderPart(strMask);
    int nCount = 0;
    for (CFindListing listing(strFolder + strMask); listing.HasEntry(); listing.MoveNext())
    {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        if (!IsDirectory(entry))
        {
            Collect(Record(entry, strListedFolder), nMask);
            ++nCount;
        }
        if (IsCancelled())
            break;
    }
    return nCount;
}

// The one place where an entry's name is joined to its folder: records and the walk's
// descent take their paths from here.
CFileInfo CDirectoryWalk::Record(const WIN32_FIND_DATAA& entry, const CString& strFolder)
{
    CFileInfo rec;
    rec.FillFromFindData(entry, strFolder, 0);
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
