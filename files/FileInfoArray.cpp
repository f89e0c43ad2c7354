#include "files/FileInfoArray.h"

#include "files/DirectoryWalk.h"
#include "files/FilePath.h"
#include "files/OrderedInsertion.h"
#include "platform/AnsiCodePage.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace
{
// The bytes that every path of the records starts with, up to the last character boundary
// within them. A walk's records all start with the walked folder, and comparing it over and
// over would take most of the time that ordering them takes.
std::size_t SharedLead(const CFileInfo* pRecords, std::size_t nCount)
{
    if (nCount == 0)
        return 0;
    const char* pszFirst = pRecords[0].m_strFullPath;
    std::size_t nShared = static_cast<std::size_t>(pRecords[0].m_strFullPath.GetLength());
    for (std::size_t i = 1; i < nCount && nShared > 0; ++i)
    {
        const char* pszPath = pRecords[i].m_strFullPath;
        std::size_t nSame = 0;
        while (nSame < nShared && pszPath[nSame] == pszFirst[nSame])
            ++nSame;
        nShared = nSame;
    }
    return CAnsiCodePage::System().WholeCharacters(pszFirst, nShared);
}

// Calls use(less) with the strict order of nOrder over the nCompared records at pCompared;
// returns false for codes that append.
template <class Use>
bool WithOrder(int nOrder, const CFileInfo* pCompared, std::size_t nCompared, Use use)
{
    const bool bByPath =
        nOrder == CFileInfoArray::ORDER_PATH_ASC || nOrder == CFileInfoArray::ORDER_PATH_DESC;
    const std::size_t nSharedLead = bByPath ? SharedLead(pCompared, nCompared) : 0;
    const CAnsiCodePage& codePage = CAnsiCodePage::System();
    const auto comparePaths = [&codePage, nSharedLead](const CFileInfo& a, const CFileInfo& b) {
        return codePage.Compare(static_cast<const char*>(a.m_strFullPath) + nSharedLead,
                                static_cast<const char*>(b.m_strFullPath) + nSharedLead);
    };
    switch (nOrder)
    {
    case CFileInfoArray::ORDER_SIZE_ASC:
        use([](const CFileInfo& a, const CFileInfo& b) { return a.m_qwSize < b.m_qwSize; });
        return true;
    case CFileInfoArray::ORDER_SIZE_DESC:
        use([](const CFileInfo& a, const CFileInfo& b) { return a.m_qwSize > b.m_qwSize; });
        return true;
    case CFileInfoArray::ORDER_PATH_ASC:
        use([&](const CFileInfo& a, const CFileInfo& b) { return comparePaths(a, b) < 0; });
        return true;
    case CFileInfoArray::ORDER_PATH_DESC:
        use([&](const CFileInfo& a, const CFileInfo& b) { return comparePaths(a, b) > 0; });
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
    WithOrder(nOrder, nullptr, 0, [&](auto less) {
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
    OrderArrivalsFrom(nOld, nOrder);
}

void CFileInfoArray::PutInOrder(int nOrder)
{
    OrderArrivalsFrom(0, nOrder);
}

// The records from nOld on are arrivals, in the order they came.
void CFileInfoArray::OrderArrivalsFrom(INT_PTR nOld, int nOrder)
{
    const std::size_t nTotal = static_cast<std::size_t>(GetSize());
    WithOrder(nOrder, GetData(), nTotal, [&](auto less) {
        OrderedInsertion::InsertArrivals(GetData(), static_cast<std::size_t>(nOld), nTotal, less);
    });
}
