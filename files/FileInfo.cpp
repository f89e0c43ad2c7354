/*
 * Fills a record from one listed entry and gives back the path that opens it, built from the
 * spelling unless a UTF-16 path is stored.
 */
#include "files/FileInfo.h"

#include "files/FilePath.h"

void CFileInfo::FillFromFindData(const WIN32_FIND_DATAA& fd, const CString& strFolder, DWORD dwTag)
{
    m_strFullPath = strFolder + fd.cFileName;
    // A record filled again would otherwise still open its former entry.
    m_wstrOpenPath.clear();
    m_dwAttrib = fd.dwFileAttributes;
    m_qwSize = (static_cast<ULONGLONG>(fd.nFileSizeHigh) << 32) + fd.nFileSizeLow;
    m_qwSpare = 0;
    m_tCreated = CTime(fd.ftCreationTime);
    m_tAccessed = CTime(fd.ftLastAccessTime);
    m_tWritten = CTime(fd.ftLastWriteTime);
    m_dwTag = dwTag;
}

std::wstring CFileInfo::OpenPath() const
{
    return FilePath::Openable(m_wstrOpenPath.empty() ? FilePath::Widened(m_strFullPath)
                                                     : m_wstrOpenPath);
}
