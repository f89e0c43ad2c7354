#pragma once

#include "files/FileInfo.h"
#include "platform/CArray.h"
#include "platform/CString.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

// The found files, kept in a chosen order and filled by walking a folder tree.
// InsertSorted, ScanDirectory, every order but ORDER_PATH_ASC, bAddFolders and plTally have no
// caller in the program, which walks with ScanDirectoryForMasks; they are part of the class's
// contract and tested (tests/files).
class CFileInfoArray : public CArray<CFileInfo, CFileInfo&>
{
public:
    // Any other order code appends.
    enum
    {
        ORDER_SIZE_ASC = 2,
        ORDER_SIZE_DESC = 3,
        ORDER_PATH_ASC = 4,
        ORDER_PATH_DESC = 5,
    };

    CFileInfoArray();

    // Stores a copy of rec before the first record whose key is not below it in nOrder's
    // direction, so equal keys stand in the reverse of their arrival; returns its index.
    virtual int InsertSorted(CFileInfo& rec, int nOrder);

    // Adds a record for every file under strFolder (a path ending in a backslash, or empty
    // for the current directory) whose name matches strPattern and, with bAddFolders, for
    // every subfolder; returns how many were added. Folders that cannot be listed add
    // nothing. A non-zero *pnCancel stops the walk; *plTally counts the records as they are
    // found.
    int ScanDirectory(CString strFolder, CString strPattern, BOOL bDescend, int nOrder,
                      BOOL bAddFolders, const std::atomic<int>* pnCancel, volatile LONG* plTally);

    // Does what ScanDirectory does for each mask in turn, in one walk of the tree; returns
    // how many records were added over all the masks.
    int ScanDirectoryForMasks(CString strFolder, const std::vector<CString>& arrMasks,
                              BOOL bDescend, int nOrder, BOOL bAddFolders,
                              const std::atomic<int>* pnCancel, volatile LONG* plTally);
    // The same, for a folder given in UTF-16 (as typed, which the code page may not spell),
    // strFolder being its spelling, which the records begin with.
    int ScanDirectoryForMasks(const std::wstring& folder, const CString& strFolder,
                              const std::vector<CString>& arrMasks, BOOL bDescend, int nOrder,
                              BOOL bAddFolders, const std::atomic<int>* pnCancel,
                              volatile LONG* plTally);

    // Puts the records in nOrder as inserting each in turn by InsertSorted, in their present
    // order, would leave them; a code that appends leaves them as they are.
    void PutInOrder(int nOrder);

private:
    void InsertArrivals(std::vector<CFileInfo>& arrArrivals, int nOrder);
    void OrderArrivalsFrom(INT_PTR nOld, int nOrder);
};
