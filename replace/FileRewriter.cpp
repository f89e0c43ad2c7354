#include "replace/FileRewriter.h"

#include "files/EntryName.h"
#include "replace/FileByteSink.h"
#include "replace/FileByteSource.h"
#include "replace/NumberedFileName.h"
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
// What a new file made beside the file does not get from it.
constexpr DWORD kOnlyTheFileItselfHas = FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_COMPRESSED;

// The files made beside strTarget while it is rewritten, holding its new or its old content.
CTemporaryFile::NameSeries SideFiles(std::string strTarget, const char* pszTag)
{
    return [strTarget = std::move(strTarget), pszTag](unsigned nNumber) {
        return SideFileName(strTarget, pszTag, nNumber, kLongestAnsiPath, SystemLeadBytes());
    };
}

// A name that the code page cannot hold reads '?', which no real name has: such a path
// opens nothing.
bool CanBeOpenedByName(const std::string& strPath)
{
    return !strPath.empty() && strPath.size() <= kLongestAnsiPath &&
           strPath.find('?') == std::string::npos;
}
} // namespace

CFileRewriter::CFileRewriter(const std::atomic<bool>& bCancel, CFileSystem& fileSystem,
                             size_t nBlockSize)
    : m_bCancel(bCancel), m_fileSystem(fileSystem), m_backOff(bCancel, fileSystem),
      m_strSpareWorkingFolder(fileSystem.TemporaryFolder()),
      m_pReplacer(ScanForm::NewStreamReplacer(ScanForm::ForThisProcessor(), nBlockSize))
{
}

bool CFileRewriter::ReplaceInFile(const char* pszPath, const TextForms& forms)
{
    Target target;
    if (!Examine(pszPath, target))
        return false;
    CTemporaryFile working(m_fileSystem, m_backOff);
    m_pReplacer->StartFile(forms);
    PassResult result;
    do
        result = WriteWorkingFile(pszPath, working, target);
    while (result == PassResult::ReadAgain);
    if (result != PassResult::Written)
        return false;
    if (target.way == CommitWay::PutInPlace)
    {
        const Placing placing = PutInPlace(working.Path(), target);
        if (placing != Placing::NotCarried)
            return placing == Placing::Placed;
    }
    return WriteIntoFile(working.Path(), pszPath, target);
}

// The file itself, whatever links lead to it, decides: its identity, whether it may be
// rewritten, and how its new content takes its place. A file put in place gets a new file
// beside the file itself rather than the link that the list may name, so that the link stays a
// link; any other file is written into.
bool CFileRewriter::Examine(const char* pszPath, Target& target)
{
    CScopedFileHandle file(m_fileSystem, Open(pszPath, &CFileSystem::OpenForReading));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file.IsOpen() || !m_fileSystem.GetInformation(file.Get(), information))
        return false;
    target.identity = CFileIdentity::Of(information);
    target.dwAttributes = information.dwFileAttributes;
    target.ftCreated = information.ftCreationTime;
    target.nSize = (ULONGLONG{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    target.ftWritten = information.ftLastWriteTime;
    if ((target.dwAttributes & kNotRewritable) != 0 || m_rewritten.count(target.identity) != 0)
        return false;
    const bool bByName = MayBePutInPlace(information) &&
                         m_fileSystem.GetFinalPath(file.Get(), target.strPlace) &&
                         CanBeOpenedByName(target.strPlace) && PlaceLeadsBack(pszPath, target);
    target.way = bByName ? CommitWay::PutInPlace : CommitWay::WriteInto;
    return true;
}

// A new file can take the place only of a file with one name, which holds nothing that a new
// file made beside it lacks: a file with several names is written into, so that every name
// reads the new content.
bool CFileRewriter::MayBePutInPlace(const BY_HANDLE_FILE_INFORMATION& information)
{
    return information.nNumberOfLinks == 1 &&
           (information.dwFileAttributes & kOnlyTheFileItselfHas) == 0 &&
           m_fileSystem.NewFilesCanCarryAccess();
}

// The real path, where it is not the listed one (a link, a short name), must open the file
// itself: a path drops a name's trailing dot ("x.txt." names "x.txt"), and Wine gives a Unix
// name's backslash as it is, so that the path leads into a subfolder. A file put in place
// there would take the place of another file.
bool CFileRewriter::PlaceLeadsBack(const char* pszPath, const Target& target)
{
    char szFullPath[MAX_PATH];
    const DWORD dwLength = GetFullPathNameA(pszPath, MAX_PATH, szFullPath, nullptr);
    if (dwLength != 0 && dwLength < MAX_PATH && lstrcmpiA(target.strPlace.c_str(), szFullPath) == 0)
        return true;
    CScopedFileHandle place(m_fileSystem, m_fileSystem.OpenForReading(target.strPlace.c_str()));
    BY_HANDLE_FILE_INFORMATION information;
    return place.IsOpen() && m_fileSystem.GetInformation(place.Get(), information) &&
           CFileIdentity::Of(information) == target.identity;
}

// Text mode first; a file that turns out to hold a NUL or a Ctrl-Z byte is then carried byte
// for byte, from its start, into a fresh working file, and so is a file that the reading
// wants read again in another encoding.
CFileRewriter::PassResult CFileRewriter::WriteWorkingFile(const char* pszPath,
                                                          CTemporaryFile& working,
                                                          const Target& target)
{
    CScopedFileHandle input(m_fileSystem, Open(pszPath, &CFileSystem::OpenForReading));
    if (!input.IsOpen())
        return PassResult::Failed;
    const HANDLE hOutput = CreateWorkingFile(working, target);
    if (hOutput == INVALID_HANDLE_VALUE)
        return PassResult::Failed;

    CFileByteSource source(m_fileSystem, input.Get());
    CFileByteSink sink(m_fileSystem, hOutput);
    const ScanResult result = m_pReplacer->Run(source, sink, m_bCancel);
    if (result == ScanResult::Done)
        return PassResult::Written;
    working.Discard();
    return result == ScanResult::ReadAgain ? PassResult::ReadAgain : PassResult::Failed;
}

// The working file goes to the current directory. Where that folder takes no new file (the
// program's own folder under Program Files, a drive's root, read-only media, a folder gone
// since), or cannot encrypt it for an encrypted file, every file of the pass would stay as it
// was: the working file then goes to the user's folder for temporary files. It goes with its
// handle, so that not even a killed pass leaves a copy of the user's text behind, and one more
// name taken for the next pass.
HANDLE CFileRewriter::CreateWorkingFile(CTemporaryFile& working, const Target& target)
{
    const HANDLE hFile = working.CreateHeldOpen(kWorkingFileName, target.IsEncrypted());
    if (hFile != INVALID_HANDLE_VALUE || m_strSpareWorkingFolder.empty())
        return hFile;
    return working.CreateHeldOpen(m_strSpareWorkingFolder + kWorkingFileName, target.IsEncrypted());
}

// The copy goes next to the file, under a name of its own, and only a whole copy on the disk
// takes the file's place, in one rename onto the file's real name: a kill or a power cut leaves
// the old content or the new one there. The file is open while the copy is made, and closed
// again before the rename, which the open would refuse on Windows.
CFileRewriter::Placing CFileRewriter::PutInPlace(const char* pszWorking, const Target& target)
{
    const char* pszPlace = target.strPlace.c_str();
    CTemporaryFile copy(m_fileSystem, m_backOff);
    {
        CScopedFileHandle copied(m_fileSystem,
                                 copy.Create(SideFiles(target.strPlace, "new"), false));
        CScopedFileHandle file(m_fileSystem, Open(pszPlace, &CFileSystem::OpenForReading));
        if (!copied.IsOpen() || !file.IsOpen())
            return Placing::LeftAsItWas;
        if (!m_fileSystem.CarriesWhatTheFileHas(file.Get(), copied.Get()))
            return Placing::NotCarried;
        if (!m_fileSystem.WriteCopy(pszWorking, copied.Get()) ||
            !m_fileSystem.SetAttributesAndCreationTime(
                copied.Get(), target.dwAttributes & kRestoredAttributes, target.ftCreated) ||
            !m_fileSystem.Flush(copied.Get()) || !UnchangedSinceItsScan(file.Get(), target))
            return Placing::LeftAsItWas;
    }
    if (!m_backOff.Retry([&] { return m_fileSystem.MoveOver(copy.Path(), pszPlace); },
                         CBackOff::Holds::OnOwnFile))
        return Placing::LeftAsItWas;
    copy.Keep();
    RememberFileAt(pszPlace);
    return Placing::Placed;
}

// The new content is written into the file itself, which keeps every name, its identity, its
// mode and all it has. A whole copy of the old content, on the disk, waits beside it until the
// file is written and flushed; a write or a flush that fails puts the old content back, and
// where even that fails, the copy stays, under a name that begins with the file's own. The
// file is opened for writing first, so that a file that another program keeps from writers is
// left before anything is made beside it, and the old content goes back through the handle
// that the new content was let in by.
bool CFileRewriter::WriteIntoFile(const char* pszWorking, const char* pszPath, const Target& target)
{
    CScopedFileHandle file(m_fileSystem, Open(pszPath, &CFileSystem::OpenForWriting));
    if (!file.IsOpen())
        return false;
    CTemporaryFile saved(m_fileSystem, m_backOff);
    if (!saved.CopyFrom(pszPath, SideFiles(pszPath, "old"), target.IsEncrypted()) ||
        !UnchangedSinceItsScan(file.Get(), target))
        return false;
    const auto CopiedIntoTheFile = [&](const char* pszFrom) {
        return m_backOff.Retry([&] { return m_fileSystem.CopyInto(pszFrom, file.Get()); },
                               CBackOff::Holds::OnAnyFile) &&
               m_fileSystem.Flush(file.Get());
    };
    if (CopiedIntoTheFile(pszWorking))
    {
        m_rewritten.insert(target.identity);
        return true;
    }
    if (!CopiedIntoTheFile(saved.Path()))
        saved.Keep();
    return false;
}

// Another program may write to the file while it is scanned and its new content copied: a
// log that grows, an editor's save. Putting the content of the scan in place would lose what
// was written since, so such a file is left as it now is; the new content goes only into a
// file of the size and last write time that its scan began with. Asked just before the new
// content takes the file's place, this leaves the rename, or the write into the file that
// the pass holds open, as the only window.
bool CFileRewriter::UnchangedSinceItsScan(HANDLE hFile, const Target& target)
{
    ULONGLONG nSize = 0;
    FILETIME ftWritten;
    return m_fileSystem.GetSizeAndWriteTime(hFile, nSize, ftWritten) && nSize == target.nSize &&
           CompareFileTime(&ftWritten, &target.ftWritten) == 0;
}

// Putting a file in place gives its path a new file: that one is what other paths now reach.
void CFileRewriter::RememberFileAt(const char* pszPath)
{
    CScopedFileHandle file(m_fileSystem, m_fileSystem.OpenForReading(pszPath));
    BY_HANDLE_FILE_INFORMATION information;
    if (file.IsOpen() && m_fileSystem.GetInformation(file.Get(), information))
        m_rewritten.insert(CFileIdentity::Of(information));
}

// Another program may hold the file for a moment.
HANDLE CFileRewriter::Open(const char* pszPath, HANDLE (CFileSystem::*pfnOpen)(const char*))
{
    HANDLE hFile = INVALID_HANDLE_VALUE;
    m_backOff.Retry(
        [&] {
            hFile = (m_fileSystem.*pfnOpen)(pszPath);
            return hFile != INVALID_HANDLE_VALUE;
        },
        CBackOff::Holds::OnAnyFile);
    return hFile;
}
