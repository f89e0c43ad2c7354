#pragma once

#include "files/FileIdentity.h"
#include "replace/FileSystem.h"
#include "replace/ScanForm.h"
#include "replace/Win32FileSystem.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <string_view>

class CTemporaryFile;

// Rewrites the files of one replace pass with every occurrence of a string replaced, through
// a working file in the current directory (or, where that folder takes no new file, in the
// user's folder for temporary files) that is then copied next to the file and put in its
// place; a file with several names, or whose real path the ANSI calls cannot name, is written
// into instead, a copy of its old content waiting beside it until then. One object serves a whole
// pass: its buffers are allocated once, and it remembers which files it has rewritten, so that a
// file that several listed paths lead to (hard links, linked folders, a folder linked into itself)
// gets the replacement once.
//
// A file is only ever replaced by a complete working file of its own: when it cannot be read,
// when the working file cannot be written, on a cancel before its scan is through, or when it
// is read-only, it stays as it was, and no working file is left behind. A file that another
// program has written to since its scan began is left as that program left it.
class CFileRewriter
{
public:
    // bCancel is the replace pass's cancel flag, read before each block of each file.
    explicit CFileRewriter(const std::atomic<bool>& bCancel,
                           CFileSystem& fileSystem = CWin32FileSystem::Instance(),
                           size_t nBlockSize = kDefaultScanBlockSize);

    // find is never empty. True when the file was rewritten by this call; false too when
    // this pass has rewritten it already through another path.
    bool ReplaceInFile(const char* pszPath, std::string_view find, std::string_view replace);

private:
    enum class PassResult
    {
        Written,
        ReadAgain,
        Failed,
    };

    // What is known of a file before its scan.
    struct Target
    {
        CFileIdentity identity;
        DWORD dwAttributes;
        // The full path of the file itself, where its new content is put in place by name;
        // empty when it is written into the file instead.
        std::string strPlace;
        // As the file was before its scan.
        ULONGLONG nSize;
        FILETIME ftWritten;
    };

    bool Examine(const char* pszPath, Target& target);
    bool PlaceLeadsBack(const char* pszPath, const Target& target);
    PassResult WriteWorkingFile(const char* pszPath, CTemporaryFile& working);
    HANDLE CreateWorkingFile(CTemporaryFile& working);
    bool PutInPlace(const char* pszWorking, const Target& target);
    bool WriteIntoFile(const char* pszWorking, const char* pszPath, const Target& target);
    bool UnchangedSinceItsScan(HANDLE hFile, const Target& target);
    void RememberFileAt(const char* pszPath);

    const std::atomic<bool>& m_bCancel;
    CFileSystem& m_fileSystem;
    // Ends in a backslash; empty when there is none.
    const std::string m_strSpareWorkingFolder;
    // In the form of the scan chosen for this processor.
    std::unique_ptr<CStreamReplacing> m_pReplacer;
    std::set<CFileIdentity> m_rewritten;
};
