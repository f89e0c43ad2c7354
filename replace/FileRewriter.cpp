#include "replace/FileRewriter.h"

#include "replace/FileByteSink.h"
#include "replace/FileByteSource.h"
#include "replace/ScopedFileHandle.h"
#include "replace/WorkingFile.h"

namespace
{
// A file that cannot be rewritten in place keeps its content without our asking the system:
// Wine running as root lets read-only files be replaced.
constexpr DWORD kNotRewritable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY;
} // namespace

CFileRewriter::CFileRewriter(const std::atomic<bool>& bCancel, CFileSystem& fileSystem,
                             size_t nBlockSize)
    : m_bCancel(bCancel), m_fileSystem(fileSystem), m_backOff(bCancel, fileSystem),
      m_resolver(fileSystem, m_backOff), m_commit(fileSystem, m_backOff),
      m_spareWorkingFolder(fileSystem.TemporaryFolder()),
      m_pReplacer(ScanForm::NewStreamReplacer(ScanForm::ForThisProcessor(), nBlockSize))
{
}

// The file is opened once, to be known and scanned; the commit opens it afresh by its path, so
// that what the path leads to by then decides.
bool CFileRewriter::ReplaceInFile(const wchar_t* pszPath, const TextForms& forms)
{
    RewriteTarget target;
    CWorkingFile working(m_fileSystem, m_backOff, m_spareWorkingFolder);
    {
        CScopedFileHandle file(m_fileSystem, m_backOff.Open(pszPath, &CFileSystem::OpenForReading));
        if (!file.IsOpen() || !m_resolver.Resolve(file.Get(), pszPath, target) ||
            (target.dwAttributes & kNotRewritable) != 0 ||
            m_rewritten.Contains(target.identity, target.realPath))
            return false;
        m_pReplacer->StartFile(forms);
        ScanResult result;
        do
            result = WriteWorkingFile(file.Get(), working, target);
        while (result == ScanResult::ReadAgain);
        if (result != ScanResult::Done)
            return false;
    }
    std::optional<CFileIdentity> rewritten;
    if (!m_commit.Commit(working.Handle(), pszPath, target, rewritten))
        return false;
    m_rewritten.Add(rewritten, target.realPath);
    return true;
}

// Text mode first; a file that turns out to hold a NUL or a Ctrl-Z byte is then carried byte
// for byte, from its start, into a fresh working file, and so is a file whose encoding
// decision (CEncodingDecision) wants it read again in another encoding.
ScanResult CFileRewriter::WriteWorkingFile(HANDLE hFile, CWorkingFile& working,
                                           const RewriteTarget& target)
{
    if (!m_fileSystem.Rewind(hFile))
        return ScanResult::ReadFailed;
    const HANDLE hOutput = working.Create(target.IsEncrypted());
    if (hOutput == INVALID_HANDLE_VALUE)
        return ScanResult::WriteFailed;

    CFileByteSource source(m_fileSystem, hFile);
    CFileByteSink sink(m_fileSystem, hOutput);
    const ScanResult result = m_pReplacer->Run(source, sink, m_bCancel);
    if (result != ScanResult::Done)
        working.Discard();
    return result;
}
