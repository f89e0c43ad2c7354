#pragma once

#include "files/FileInfo.h"
#include "platform/CString.h"

#include <windows.h>

#include <atomic>
#include <vector>

// Walks a folder tree depth first, subfolders before the folder's own files, and collects
// a record for every entry that belongs in the list, in the order the entries arrive.
class CDirectoryWalk
{
public:
    struct Options
    {
        CString strPattern;
        bool bDescend;
        bool bAddFolders;
        const std::atomic<int>* pnCancel; // may be null
        volatile LONG* plTally;           // may be null
    };

    CDirectoryWalk(const Options& options, std::vector<CFileInfo>& arrArrivals);

    // strFolder ends in a backslash or is empty for the current directory. Returns the
    // number of records collected for it and the folders below it.
    int Walk(const CString& strFolder);

private:
    int FolderPass(const CString& strFolder);
    int FilePass(const CString& strFolder);
    void Collect(const WIN32_FIND_DATAA& entry, const CString& strFolder);
    bool IsCancelled() const noexcept;

    const Options& m_options;
    std::vector<CFileInfo>& m_arrArrivals;
};
