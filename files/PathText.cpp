/*
 * Splits and completes folder paths so that a name can be appended directly; an empty path stays
 * empty and so keeps meaning the current directory.
 */
#include "files/PathText.h"

#include <algorithm>

bool EndsInBackslash(const CString& strPath)
{
    const int nLast = strPath.GetLength() - 1;
    return nLast >= 0 && strPath.Find('\\', nLast) == nLast;
}

void AppendMissingBackslash(CString& strPath)
{
    if (!strPath.IsEmpty() && !EndsInBackslash(strPath))
        strPath += '\\';
}

CString FolderPart(const CString& strPath)
{
    // The end of the last separator of either kind: "a/b\c" gives 4, and so "a\b\".
    int nEnd = 0;
    for (char chSeparator : {'\\', '/'})
        for (int nFound = strPath.Find(chSeparator); nFound >= 0;
             nFound = strPath.Find(chSeparator, nFound + 1))
            nEnd = std::max(nEnd, nFound + 1);
    CString strFolder = strPath.Left(nEnd);
    // A slash is never the trail byte of a double-byte character (those start at 0x40).
    char* pszFolder = strFolder.GetBuffer(nEnd);
    std::replace(pszFolder, pszFolder + nEnd, '/', '\\');
    strFolder.ReleaseBuffer(nEnd);
    return strFolder;
}
