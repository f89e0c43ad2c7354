#include "files/SearchJob.h"

#include "files/MergeEqualPaths.h"

void RunSearch(const SearchJob& job)
{
    job.pArrFiles->ScanDirectoryForMasks(job.directory, job.strDirectory, SplitMasks(job.strMasks),
                                         job.bIncludeSubdirs ? TRUE : FALSE,
                                         CFileInfoArray::ORDER_PATH_ASC, FALSE, job.pnCancel,
                                         nullptr);
    MergeEqualPaths(*job.pArrFiles);
}

std::vector<CString> SplitMasks(const CString& strMasks)
{
    const int nLength = strMasks.GetLength();
    std::vector<CString> arrMasks;
    for (int nStart = 0; nStart < nLength;)
    {
        int nEnd = strMasks.Find(";", nStart);
        if (nEnd < 0)
            nEnd = nLength;
        CString strMask = strMasks.Mid(nStart, nEnd - nStart);
        strMask.TrimLeft();
        strMask.TrimRight();
        if (!strMask.IsEmpty())
            arrMasks.push_back(strMask);
        nStart = nEnd + 1;
    }
    return arrMasks;
}
