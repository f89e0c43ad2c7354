#include "files/FileInfoArray.h"

#include "files/DirectoryWalk.h"
#include "files/FilePath.h"
#include "files/OrderedInsertion.h"

#include <utility>
#include <vector>

namespace
{
// Calls use(less) with the strict order of nOrder; returns false for codes that append.
template <class Use> bool WithOrder(int nOrder, Use use)
{
    switch (nOrder)
    {
    case CFileInfoArray::ORDER_SIZE_ASC:
        use([](const CFileInfo& a, const CFileInfo& b) { return a.m_qwSize < b.m_qwSize; });
        return true;
    case CFileInfoArray::ORDER_SIZE_DESC:
        use([](const CFileInfo& a, const CFileInfo& b) { return a.m_qwSize > b.m_qwSize; });
        return true;
    case CFileInfoArray::ORDER_PATH_ASC:
        use([](const CFileInfo& a, const CFileInfo& b) {
            return a.m_strFullPath.Compare(b.m_strFullPath) < 0;
        });
        return true;
    case CFileInfoArray::ORDER_PATH_DESC:
        use([](const CFileInfo& a, const CFileInfo& b) {
            return a.m_strFullPath.Compare(b.m_strFullPath) > 0;
        });
        return true;
    default:
        return false;
    }
}
} // namespace

CFileInfoArray::CFileInfoArray()
{
    SetSize(0, 50);
}

int CFileInfoArray::InsertSorted(CFileInfo& rec, int nOrder)
{
    INT_PTR nIndex = GetSize();
    WithOrder(nOrder, [&](auto less) {
        nIndex = static_cast<INT_PTR>(OrderedInsertion::FirstNotBefore(
            GetData(), static_cast<std::size_t>(GetSize()), rec, less));
    });
    InsertAt(nIndex, rec);
    return static_cast<int>(nIndex);
}

int CFileInfoArray::ScanDirectory(CString strFolder, CString strPattern, BOOL bDescend, int nOrder,
                                  BOOL bAddFolders, const std::atomic<int>* pnCancel,
                                  volatile LONG* plTally)
{
    return ScanDirectoryForMasks(strFolder, {strPattern}, bDescend, nOrder, bAddFolders, pnCancel,
                                 plTally);
}

int CFileInfoArray::ScanDirectoryForMasks(CString strFolder, const std::vector<CString>& arrMasks,
                                          BOOL bDescend, int nOrder, BOOL bAddFolders,
                                          const std::atomic<int>* pnCancel, volatile LONG* plTally)
{
    return ScanDirectoryForMasks(FilePath::Widened(strFolder), strFolder, arrMasks, bDescend,
                                 nOrder, bAddFolders, pnCancel, plTally);
}

int CFileInfoArray::ScanDirectoryForMasks(const std::wstring& folder, const CString& strFolder,
                                          const std::vector<CString>& arrMasks, BOOL bDescend,
                                          int nOrder, BOOL bAddFolders,
                                          const std::atomic<int>* pnCancel, volatile LONG* plTally)
{
    if (arrMasks.empty())
        return 0;
    // The walk collects its records first and each mask's are put in order once at the end:
    // one insertion at a time would cost time in the square of the number of files.
    std::vector<std::vector<CFileInfo>> arrArrivals;
    const CDirectoryWalk::Options options{arrMasks, bDescend != FALSE, bAddFolders != FALSE,
                                          pnCancel, plTally};
    const int nCount = CDirectoryWalk(options, arrArrivals).Walk(folder, strFolder);
    for (std::vector<CFileInfo>& arrMaskArrivals : arrArrivals)
        InsertArrivals(arrMaskArrivals, nOrder);
    return nCount;
}

// Gives the arrivals to the array as if each had been inserted in turn, and frees them.
void CFileInfoArray::InsertArrivals(std::vector<CFileInfo>& arrArrivals, int nOrder)
{
    const INT_PTR nOld = GetSize();
    SetSize(nOld + static_cast<INT_PTR>(arrArrivals.size()));
    std::move(arrArrivals.begin(), arrArrivals.end(), GetData() + nOld);
    arrArrivals = std::vector<CFileInfo>();
    WithOrder(nOrder, [&](auto less) {
        OrderedInsertion::InsertArrivals(GetData(), static_cast<std::size_t>(nOld),
                                         static_cast<std::size_t>(GetSize()), less);
    });
}
