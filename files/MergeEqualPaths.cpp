/*
 * Compacts the array in place, keeping the first record of each run of equal paths.
 */
#include "files/MergeEqualPaths.h"

#include <utility>

void MergeEqualPaths(CFileInfoArray& arrFiles)
{
    const INT_PTR nSize = arrFiles.GetSize();
    INT_PTR nKept = 0;
    for (INT_PTR i = 0; i < nSize; ++i)
    {
        if (nKept > 0 && arrFiles[i].m_strFullPath == arrFiles[nKept - 1].m_strFullPath)
            continue;
        // A record moved onto itself could lose its contents.
        if (i != nKept)
            arrFiles[nKept] = std::move(arrFiles[i]);
        ++nKept;
    }
    if (nKept < nSize)
        arrFiles.SetSize(nKept);
}
