#include "files/DirectoryWalk.h"

#include "files/EntryName.h"
#include "files/FindListing.h"

#include <cstring>

namespace
{
bool IsDirectory(const WIN32_FIND_DATAA& entry) noexcept
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsDotName(const WIN32_FIND_DATAA& entry) noexcept
{
    return std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0;
}
} // namespace

CDirectoryWalk::CDirectoryWalk(const Options& options, std::vector<CFileInfo>& arrArrivals)
    : m_options(options), m_arrArrivals(arrArrivals)
{
}

int CDirectoryWalk::Walk(const CString& strFolder)
{
    int nCount = FolderPass(strFolder);
    if (IsCancelled())
        return nCount;
    return nCount + FilePass(strFolder);
}

int CDirectoryWalk::FolderPass(const CString& strFolder)
{
    int nCount = 0;
    for (CFindListing listing(strFolder + "*"); listing.HasEntry(); listing.MoveNext())
    {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        if (IsDirectory(entry) && !IsDotName(entry))
        {
            if (m_options.bAddFolders)
            {
                Collect(entry, strFolder);
                ++nCount;
            }
            if (m_options.bDescend)
                nCount += Walk(strFolder + EntryName(entry) + '\\');
        }
        if (IsCancelled())
            break;
    }
    return nCount;
}

int CDirectoryWalk::FilePass(const CString& strFolder)
{
    int nCount = 0;
    for (CFindListing listing(strFolder + m_options.strPattern); listing.HasEntry();
         listing.MoveNext())
    {
        const WIN32_FIND_DATAA& entry = listing.Entry();
        if (!IsDirectory(entry))
        {
            Collect(entry, strFolder);
            ++nCount;
        }
        if (IsCancelled())
            break;
    }
    return nCount;
}

void CDirectoryWalk::Collect(const WIN32_FIND_DATAA& entry, const CString& strFolder)
{
    m_arrArrivals.emplace_back();
    m_arrArrivals.back().FillFromFindData(entry, strFolder, 0);
    if (m_options.plTally)
        InterlockedIncrement(m_options.plTally);
}

bool CDirectoryWalk::IsCancelled() const noexcept
{
    return m_options.pnCancel && m_options.pnCancel->load() != 0;
}
