#pragma once

#include "replace/BackOff.h"
#include "replace/FileSystem.h"
#include "replace/RewriteTarget.h"

// Tells, for a listed path, what the file itself is, whatever links lead to it: its identity,
// attributes and stamp, and how its new content can take its place. A file put in place gets
// its new content beside the file itself rather than the link that the list may name, so that
// the link stays a link.
class CTargetResolver
{
public:
    CTargetResolver(CFileSystem& fileSystem, const CBackOff& backOff)
        : m_fileSystem(fileSystem), m_backOff(backOff)
    {
    }

    // hFile is the file open for reading by pszPath. False when the file cannot be asked.
    bool Resolve(HANDLE hFile, const wchar_t* pszPath, RewriteTarget& target);

private:
    bool MayBePutInPlace(const BY_HANDLE_FILE_INFORMATION& information);
    bool PlaceLeadsBack(HANDLE hFile, const wchar_t* pszPath, const RewriteTarget& target);

    CFileSystem& m_fileSystem;
    const CBackOff& m_backOff;
};
