#include "files/FileInfo.h"

#include "files/EntryName.h"

void CFileInfo::FillFromFindData(const WIN32_FIND_DATAA& fd, const CString& strFolder, DWORD dwTag)
{
    m_strFullPath = EntryPath(fd, strFolder);
    m_dwAttrib = fd.dwFileAttributes;
    m_qwSize = (static_cast<ULONGLONG>(fd.nFileSizeHigh) << 32) + fd.nFileSizeLow;
    m_qwSpare = 0;
    m_tCreated = CTime(fd.ftCreationTime);
    m_tAccessed = CTime(fd.ftLastAccessTime);
    m_tWritten = CTime(fd.ftLastWriteTime);
    m_dwTag = dwTag;
}
