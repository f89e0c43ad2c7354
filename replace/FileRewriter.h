#pragma once

#include "replace/BackOff.h"
#include "replace/FileCommit.h"
#include "replace/FileSystem.h"
#include "replace/RewrittenFiles.h"
#include "replace/ScanForm.h"
#include "replace/TargetResolver.h"
#include "replace/TextForms.h"
#include "replace/Win32FileSystem.h"

#include <atomic>
#include <memory>
#include <string>

class CWorkingFile;

// Rewrites the files of one replace pass with every occurrence of a string replaced: each file
// is scanned into a working file (CWorkingFile), whose whole content then takes the file's
// place (CFileCommit). One object serves a whole pass: its buffers are allocated once, and it
// remembers which files it has rewritten (CRewrittenFiles).
//
// A file is only ever replaced by a complete working file of its own: when it cannot be read,
// when the working file cannot be written, on a cancel before its scan is through, or when it
// is read-only, it stays as it was, and no working file is left behind. A file that another
// program has written to since its scan began is left as that program left it; one that
// another program holds for a moment is waited for.
class CFileRewriter
{
public:
    // bCancel is the replace pass's cancel flag, read before each block of each file.
    explicit CFileRewriter(const std::atomic<bool>& bCancel,
                           CFileSystem& fileSystem = CWin32FileSystem::Instance(),
                           size_t nBlockSize = kDefaultScanBlockSize);

    // forms are the pass's strings, the find never empty. True when the file was rewritten
    // by this call; false too when this pass has rewritten it already through another path.
    bool ReplaceInFile(const wchar_t* pszPath, const TextForms& forms);

private:
    ScanResult WriteWorkingFile(HANDLE hFile, CWorkingFile& working, const RewriteTarget& target);

    const std::atomic<bool>& m_bCancel;
    CFileSystem& m_fileSystem;
    const CBackOff m_backOff;
    CTargetResolver m_resolver;
    CFileCommit m_commit;
    // Ends in a backslash; empty when there is none.
    const std::wstring m_spareWorkingFolder;
    // In the form of the scan chosen for this processor.
    std::unique_ptr<CFileScan> m_pReplacer;
    CRewrittenFiles m_rewritten;
};
