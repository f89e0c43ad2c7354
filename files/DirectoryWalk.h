#pragma once

#include "files/FileInfo.h"
#include "files/FindListing.h"
#include "files/FoldersOnPath.h"
#include "files/NameMatcher.h"
#include "platform/CString.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

// Walks a folder tree once for several masks, depth first, subfolders before the folder's
// own files, and collects for each mask a record for every entry that belongs in its list,
// in the order a walk for that mask alone would meet them.
//
// Folders are listed in UTF-16 by paths that always open them (FilePath); each record is spelt
// as the user reads it and keeps the path it was reached by where its spelling does not open it.
//
// Each folder is listed once with "*", for its subfolders and for the files of every mask whose
// matching the program repeats exactly (CNameMatcher), short names included. Any other mask,
// and on a network volume every mask but those that match every name, is given to the platform
// in a listing of its own.
//
// Linked folders are walked like any other, except one that leads back into a folder the
// walk is inside: what lies there is listed already, under the path that the walk took in.
class CDirectoryWalk
{
public:
    struct Options
    {
        std::vector<CString> arrMasks;
        bool bDescend;
        bool bAddFolders;
        const std::atomic<int>* pnCancel; // may be null
        volatile LONG* plTally;           // may be null
    };

    // arrArrivals receives one list for each of the options' masks, in the same order.
    CDirectoryWalk(const Options& options, std::vector<std::vector<CFileInfo>>& arrArrivals);

    // folder is the UTF-16 path of the folder, strFolder its spelling as the records begin
    // with it; both end in a backslash, or are empty for the current directory. Returns the
    // number of records collected for it and the folders below it, over all the masks.
    int Walk(const std::wstring& folder, const CString& strFolder);

private:
    // A folder as the walk holds it.
    struct Folder
    {
        // Openable, ending in a backslash.
        std::wstring path;
        // Ending in a backslash, or empty for the current directory.
        CString strSpelled;
        bool bOpensBySpelling;
    };

    // A mask that the program matches, and its index among the options' masks.
    struct MatchedMask
    {
        size_t nMask;
        CNameMatcher matcher;
    };
    // A folder's own files that the masks matched here take, one list for each of them.
    using OwnFiles = std::vector<std::vector<CFileInfo>>;

    void SortMasks(bool bOnNetworkVolume);
    int Descend(const Folder& folder, bool bLinked);
    int WalkInside(const Folder& folder);
    int FolderPass(const Folder& folder, OwnFiles& ownFiles);
    void KeepOwnFile(const CFindListing& listing, const Folder& folder, OwnFiles& ownFiles) const;
    int CollectOwnFiles(OwnFiles& ownFiles);
    int PatternPass(const Folder& folder, size_t nMask);
    static CFileInfo Record(const CFindListing& listing, const Folder& folder);
    int CollectForEveryMask(const CFileInfo& rec);
    void Collect(CFileInfo rec, size_t nMask);
    bool IsCancelled() const noexcept;

    const Options& m_options;
    std::vector<std::vector<CFileInfo>>& m_arrArrivals;
    std::vector<MatchedMask> m_arrMatchedHere;
    // Indexes of the masks that the platform lists.
    std::vector<size_t> m_arrListed;
    CFoldersOnPath m_foldersOnPath;
};
