#pragma once

#include "files/FileIdentity.h"
#include "replace/BackOff.h"
#include "replace/FileSystem.h"
#include "replace/RewriteTarget.h"

#include <optional>

// Puts a file's new content, whole in its working file, in the file's place by the target's
// way, each content on the disk before it counts: a flushed copy beside the file renamed onto
// it, or the file written into while a flushed copy of its old content waits beside it. A
// failure leaves the file's name with its old content, or, where a write into the file can
// neither be finished nor undone, with its whole old content beside it.
class CFileCommit
{
public:
    CFileCommit(CFileSystem& fileSystem, const CBackOff& backOff)
        : m_fileSystem(fileSystem), m_backOff(backOff)
    {
    }

    // True when the file holds the new content; rewritten is then the identity of the file
    // that its paths now lead to, for a target known by its identity.
    bool Commit(HANDLE hWorking, const wchar_t* pszPath, const RewriteTarget& target,
                std::optional<CFileIdentity>& rewritten);

private:
    enum class Placing
    {
        Placed,
        LeftAsItWas,
        // The copy beside the file would not carry what the file has: it is written into.
        NotCarried,
    };

    Placing PutInPlace(HANDLE hWorking, const RewriteTarget& target);
    bool WriteInto(HANDLE hWorking, const wchar_t* pszPath, const RewriteTarget& target);
    bool CopiedInto(HANDLE hFile, HANDLE hFrom);
    bool IdentityAt(const wchar_t* pszPath, CFileIdentity& identity);

    CFileSystem& m_fileSystem;
    const CBackOff& m_backOff;
};
