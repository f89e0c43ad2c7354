#include "files/SearchJob.h"

#include "files/MergeEqualPaths.h"

namespace
{
// Any code but those of an order appends.
constexpr int kArrivalOrder = 0;
} // namespace

// The walk collects every mask's files as they come, and they are put in order once it is
// over, with the result of ordering each mask's in turn. A cancelled search skips the ordering:
// its files are discarded, and ordering half a million would hold the cancel up by 600 ms.
void RunSearch(const SearchJob& job)
{
    job.pArrFiles->ScanDirectoryForMasks(job.directory, job.strDirectory, SplitMasks(job.strMasks),
                                         job.bIncludeSubdirs ? TRUE : FALSE, kArrivalOrder, FALSE,
                                         job.pnCancel, nullptr);
    if (job.pnCancel->load() != 0)
        return;
    job.pArrFiles->PutInOrder(CFileInfoArray::ORDER_PATH_ASC);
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
