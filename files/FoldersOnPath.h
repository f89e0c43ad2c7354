#pragma once

#include "files/FileIdentity.h"
#include "platform/CString.h"

#include <optional>
#include <vector>

// The folders that a walk is inside, from the one it started in down to the one it lists, and
// the question they answer before each descent: would this subfolder lead back into one of
// them? A linked folder can: one that leads back is walked round and round until the paths
// grow too long, and two of them double the walk at each turn, without end.
//
// Identities are read only where a link is: for a linked folder, for every folder below one
// (a plain folder there can be the way back in), and, once such a question comes, for the
// folders above that have not been read yet. A tree without links costs no call.
class CFoldersOnPath
{
public:
    // Enters strFolder unless it is a folder the walk is already inside; bLinked tells that
    // the listing showed it as a link (a reparse point).
    bool Enter(const CString& strFolder, bool bLinked);
    void Leave();

private:
    struct CFolder
    {
        CString strPath;
        bool bBelowLink;
        bool bIdentityRead;
        std::optional<CFileIdentity> identity;
    };

    bool IsInside(const CFileIdentity& identity);

    std::vector<CFolder> m_arrFolders;
};
