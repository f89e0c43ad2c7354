#pragma once

#include "replace/FileSystem.h"
#include "replace/StreamReplacer.h"
#include "replace/Win32FileSystem.h"

#include <atomic>
#include <string_view>

class CTemporaryFile;

// Rewrites files with every occurrence of a string replaced, through a working file in the
// current directory that is then copied next to the file and put in its place. One object
// serves a whole replace pass, so that its buffers are allocated once.
//
// A file is only ever replaced by a complete working file of its own: when it cannot be read,
// when the working file cannot be written, on a cancel before its scan is through, or when it
// is read-only, it stays as it was, and no working file is left behind.
class CFileRewriter
{
public:
    // bCancel is the replace pass's cancel flag, read before each block of each file.
    explicit CFileRewriter(const std::atomic<bool>& bCancel,
                           CFileSystem& fileSystem = CWin32FileSystem::Instance(),
                           size_t nBlockSize = CReplaceScanner::kDefaultBlockSize);

    // find is never empty. True when the file was rewritten.
    bool ReplaceInFile(const char* pszPath, std::string_view find, std::string_view replace);

private:
    enum class PassResult
    {
        Written,
        ReadAgain,
        Failed,
    };

    PassResult WriteWorkingFile(const char* pszPath, CFileReading& reading,
                                CTemporaryFile& working);
    bool PutInPlace(const char* pszWorking, const char* pszPath, DWORD dwAttributes);

    const std::atomic<bool>& m_bCancel;
    CFileSystem& m_fileSystem;
    CStreamReplacer m_replacer;
};
