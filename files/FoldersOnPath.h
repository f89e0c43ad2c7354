#pragma once

#include "files/FileIdentity.h"

#include <optional>
#include <string>
#include <vector>

// The folders that a walk is inside, from the one it started in down to the one it lists, and
// the question they answer before each descent: would this subfolder lead back into one of
// them? A linked folder can: one that leads back is walked round and round until the paths
// grow too long, and two of them double the walk at each turn, without end.
//
// Identities are read only where a link is: for a linked folder, for a folder below one
// named like a folder on the path, by the name the walk met it under or its real name (a plain
// folder there can be the way back in: from a\, a link up to the tree holds "a" again), and,
// once such a question comes, for the folders above that have not been read yet. A tree
// without links costs no call, and a tree below a link about one call a link. A folder of an
// untrusted identity (CFileIdentity::IsTrusted) is on the path only where its real path is too:
// file systems that give no ids, or under Wine several mounted under one drive, would
// otherwise be taken for a way back in and left out of the walk.
class CFoldersOnPath
{
public:
    // Enters the folder at path (openable, ending in a backslash) unless it is a folder the
    // walk is already inside; bLinked tells that the listing showed it as a link.
    bool Enter(const std::wstring& path, bool bLinked);
    void Leave();

private:
    struct CFolder
    {
        std::wstring path;
        // The name the walk met it under, and, once read, the full path it has where it really
        // is.
        std::wstring name;
        std::wstring realPath;
        bool bBelowLink;
        bool bIdentified;
        std::optional<CFileIdentity> identity;
    };

    bool IsNameOnPath(const std::wstring& name) const;
    bool IsInside(const CFolder& folder);
    static void Identify(CFolder& folder);

    std::vector<CFolder> m_arrFolders;
};
