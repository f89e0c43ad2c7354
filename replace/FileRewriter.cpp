#include "replace/FileRewriter.h"

#include "replace/FileByteSink.h"
#include "replace/FileByteSource.h"
#include "replace/ScopedFileHandle.h"
#include "replace/SystemTextForms.h"
#include "replace/TemporaryFile.h"

namespace
{
constexpr const char* kWorkingFileName = "temp.txt";

// The attributes that a rewritten file gets back; read-only files are never rewritten.
constexpr DWORD kRestoredAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                      FILE_ATTRIBUTE_TEMPORARY;
// A file that cannot be rewritten in place keeps its content without our asking the system:
// Wine running as root lets read-only files be replaced.
constexpr DWORD kNotRewritable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY;
} // namespace

CFileRewriter::CFileRewriter(const std::atomic<bool>& bCancel, CFileSystem& fileSystem,
                             size_t nBlockSize)
    : m_bCancel(bCancel), m_fileSystem(fileSystem), m_replacer(nBlockSize)
{
}

bool CFileRewriter::ReplaceInFile(const char* pszPath, std::string_view find,
                                  std::string_view replace)
{
    const DWORD dwAttributes = m_fileSystem.GetAttributes(pszPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & kNotRewritable) != 0)
        return false;
    CTemporaryFile working(m_fileSystem);
    CFileReading reading(SystemTextForms(find, replace));
    PassResult result;
    do
        result = WriteWorkingFile(pszPath, reading, working);
    while (result == PassResult::ReadAgain);
    return result == PassResult::Written && PutInPlace(working.Path(), pszPath, dwAttributes);
}

// Text mode first; a file that turns out to hold a NUL or a Ctrl-Z byte is then carried byte
// for byte, from its start, into a fresh working file, and so is a file that the reading
// wants read again in another encoding.
CFileRewriter::PassResult CFileRewriter::WriteWorkingFile(const char* pszPath,
                                                          CFileReading& reading,
                                                          CTemporaryFile& working)
{
    CScopedFileHandle input(m_fileSystem, m_fileSystem.OpenForReading(pszPath));
    if (!input.IsOpen())
        return PassResult::Failed;
    CScopedFileHandle output(m_fileSystem, working.Create(kWorkingFileName, 0));
    if (!output.IsOpen())
        return PassResult::Failed;

    CFileByteSource source(m_fileSystem, input.Get());
    CFileByteSink sink(m_fileSystem, output.Get());
    const ScanResult result = m_replacer.Run(source, sink, reading, m_bCancel);
    if (result == ScanResult::Done)
        return PassResult::Written;
    output.Close();
    working.Discard();
    return result == ScanResult::ReadAgain ? PassResult::ReadAgain : PassResult::Failed;
}

// The copy goes next to the file, under a name of its own, and only a whole copy takes the
// file's place: copying straight over the file would cut it short if the copy broke off.
bool CFileRewriter::PutInPlace(const char* pszWorking, const char* pszPath, DWORD dwAttributes)
{
    CTemporaryFile copy(m_fileSystem);
    if (!copy.CopyFrom(pszWorking, pszPath, 1))
        return false;
    const DWORD dwRestored = dwAttributes & kRestoredAttributes;
    if (!m_fileSystem.SetAttributes(copy.Path(),
                                    dwRestored != 0 ? dwRestored : FILE_ATTRIBUTE_NORMAL))
        return false;
    if (!m_fileSystem.Replace(copy.Path(), pszPath))
        return false;
    copy.Keep();
    return true;
}
