#pragma once

#include "replace/FileSystem.h"

#include <atomic>
#include <cstddef>

// Another program may hold a file for a moment: a virus scanner or the search indexer opens a
// file just written, or about to be replaced, without sharing it. A step that such a hold
// refuses is tried again after waits that grow, about a second in all; a cancel ends the
// waiting at once.
class CBackOff
{
public:
    // Which refusals may come from a hold of a moment.
    enum class Holds
    {
        // Sharing and lock violations.
        OnAnyFile,
        // Those, and access denied, which a file of the pass's own making gives while another
        // program holds it or while its deletion is pending.
        OnOwnFile,
    };

    CBackOff(const std::atomic<bool>& bCancel, CFileSystem& fileSystem)
        : m_bCancel(bCancel), m_fileSystem(fileSystem)
    {
    }

    // Runs step() until it gives true; false once it fails for another reason, the waits are
    // over or the pass is cancelled, with the last failure's reason in GetLastError().
    template <typename Step> bool Retry(Step step, Holds holds) const
    {
        for (size_t nWait = 0;; ++nWait)
        {
            if (step())
                return true;
            if (!IsHold(GetLastError(), holds) || !Wait(nWait))
                return false;
        }
    }

    // Opens pszPath with the file system's open call, waiting for a hold of a moment.
    HANDLE Open(const wchar_t* pszPath, HANDLE (CFileSystem::*pfnOpen)(const wchar_t*)) const
    {
        HANDLE hFile = INVALID_HANDLE_VALUE;
        Retry(
            [&] {
                hFile = (m_fileSystem.*pfnOpen)(pszPath);
                return hFile != INVALID_HANDLE_VALUE;
            },
            Holds::OnAnyFile);
        return hFile;
    }

private:
    static bool IsHold(DWORD dwError, Holds holds);
    // False when no wait is left or a cancel ends it.
    bool Wait(size_t nWait) const;

    const std::atomic<bool>& m_bCancel;
    CFileSystem& m_fileSystem;
};
