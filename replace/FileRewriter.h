#pragma once

#include "files/FileIdentity.h"
#include "replace/BackOff.h"
#include "replace/FileSystem.h"
#include "replace/ScanForm.h"
#include "replace/TextForms.h"
#include "replace/Win32FileSystem.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>

class CTemporaryFile;

// Rewrites the files of one replace pass with every occurrence of a string replaced, through
// a working file in the current directory (or, where that folder takes no new file, in the
// user's folder for temporary files). The new content then takes the file's place in one of
// two ways. Where the system shows that a new file carries all that decides who may read the
// file (never under Wine), a flushed copy beside the file is renamed onto its real path in one
// step. Any other file is written into, a flushed copy of its old content waiting beside it
// until the file itself is flushed. One object serves a whole pass: its buffers are allocated
// once, and it remembers which files it has rewritten, so that a file that several listed
// paths lead to (hard links, linked folders, a folder linked into itself) gets the replacement
// once.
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

    // forms.strFind is never empty. True when the file was rewritten by this call; false too when
    // this pass has rewritten it already through another path.
    bool ReplaceInFile(const char* pszPath, const TextForms& forms);

private:
    enum class PassResult
    {
        Written,
        ReadAgain,
        Failed,
    };

    // How the new content takes the file's place.
    enum class CommitWay
    {
        // A copy beside the file itself is renamed onto its real path.
        PutInPlace,
        // The file is written into, so that it keeps its names, mode, security and streams.
        WriteInto,
    };

    enum class Placing
    {
        Placed,
        LeftAsItWas,
        // The copy beside the file would not carry what the file has: it is written into.
        NotCarried,
    };

    // What is known of a file before its scan.
    struct Target
    {
        CFileIdentity identity;
        DWORD dwAttributes;
        FILETIME ftCreated;
        CommitWay way;
        // The full path of the file itself, for a file put in place.
        std::string strPlace;
        // As the file was before its scan.
        ULONGLONG nSize;
        FILETIME ftWritten;

        bool IsEncrypted() const { return (dwAttributes & FILE_ATTRIBUTE_ENCRYPTED) != 0; }
    };

    bool Examine(const char* pszPath, Target& target);
    bool MayBePutInPlace(const BY_HANDLE_FILE_INFORMATION& information);
    bool PlaceLeadsBack(const char* pszPath, const Target& target);
    PassResult WriteWorkingFile(const char* pszPath, CTemporaryFile& working, const Target& target);
    HANDLE CreateWorkingFile(CTemporaryFile& working, const Target& target);
    Placing PutInPlace(const char* pszWorking, const Target& target);
    bool WriteIntoFile(const char* pszWorking, const char* pszPath, const Target& target);
    bool UnchangedSinceItsScan(HANDLE hFile, const Target& target);
    void RememberFileAt(const char* pszPath);
    HANDLE Open(const char* pszPath, HANDLE (CFileSystem::*pfnOpen)(const char*));

    const std::atomic<bool>& m_bCancel;
    CFileSystem& m_fileSystem;
    const CBackOff m_backOff;
    // Ends in a backslash; empty when there is none.
    const std::string m_strSpareWorkingFolder;
    // In the form of the scan chosen for this processor.
    std::unique_ptr<CStreamReplacing> m_pReplacer;
    std::set<CFileIdentity> m_rewritten;
};
