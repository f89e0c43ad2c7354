#include "files/MergeEqualPaths.h"

#include <utility>

namespace
{
// Two records of one spelling that both open by it are one entry; otherwise the paths that
// open them tell.
bool IsSameEntry(const CFileInfo& one, const CFileInfo& other)
{
    if (one.m_wstrOpenPath.empty() && other.m_wstrOpenPath.empty())
        return true;
    return one.OpenPath() == other.OpenPath();
}

bool IsKeptInRun(const CFileInfoArray& arrFiles, INT_PTR nRunStart, INT_PTR nKept,
                 const CFileInfo& rec)
{
    for (INT_PTR i = nRunStart; i < nKept; ++i)
        if (IsSameEntry(arrFiles[i], rec))
            return true;
    return false;
}
} // namespace

// Records of one spelling sit together in path order; within such a run, only one of each path
// that opens its entry stays, and entries spelt alike ("m?ja.txt" for two names outside the
// code page) stay side by side.
void MergeEqualPaths(CFileInfoArray& arrFiles)
{
    const INT_PTR nSize = arrFiles.GetSize();
    INT_PTR nKept = 0;
    INT_PTR nRunStart = 0;
    for (INT_PTR i = 0; i < nSize; ++i)
    {
        if (nKept == 0 || arrFiles[i].m_strFullPath != arrFiles[nKept - 1].m_strFullPath)
            nRunStart = nKept;
        else if (IsKeptInRun(arrFiles, nRunStart, nKept, arrFiles[i]))
            continue;
        if (i != nKept)
            arrFiles[nKept] = std::move(arrFiles[i]);
        ++nKept;
    }
    if (nKept < nSize)
        arrFiles.SetSize(nKept);
}
