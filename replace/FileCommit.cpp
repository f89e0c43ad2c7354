#include "replace/FileCommit.h"

#include "replace/NumberedFileName.h"
#include "replace/ScopedFileHandle.h"
#include "replace/TemporaryFile.h"

namespace
{
// The attributes that a file put in place gets back; read-only files are never rewritten.
constexpr DWORD kRestoredAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                      FILE_ATTRIBUTE_TEMPORARY;

// The files made beside target while it is rewritten, holding its new or its old content.
CTemporaryFile::NameSeries SideFiles(std::wstring target, const wchar_t* pszTag)
{
    return [target = std::move(target), pszTag](unsigned nNumber) {
        return SideFileName(target, pszTag, nNumber);
    };
}
} // namespace

// Another program may write to the file while it is scanned and its new content copied: a
// log that grows, an editor's save. Putting the content of the scan in place would lose what
// was written since, so such a file is left as it now is; the new content goes only into a
// file that still bears the stamp its scan began with. Asked just before the new content
// takes the file's place, this leaves the rename, or the write into the file that the pass
// holds open, as the only window.
bool CFileCommit::Commit(HANDLE hWorking, const wchar_t* pszPath, const RewriteTarget& target,
                         std::optional<CFileIdentity>& rewritten)
{
    if (target.way == CommitWay::PutInPlace)
    {
        const Placing placing = PutInPlace(hWorking, target);
        if (placing == Placing::LeftAsItWas)
            return false;
        if (placing == Placing::Placed)
        {
            rewritten = target.identity;
            CFileIdentity placed;
            if (target.identity && IdentityAt(target.realPath.c_str(), placed))
                rewritten = placed;
            return true;
        }
    }
    rewritten = target.identity;
    return WriteInto(hWorking, pszPath, target);
}

// The copy goes next to the file, under a name of its own, and only a whole copy on the disk
// takes the file's place, in one rename onto the file's real name: a kill or a power cut leaves
// the old content or the new one there. The file is open while the copy is made, and closed
// again before the rename, so that no handle of the pass's own stands in its way.
CFileCommit::Placing CFileCommit::PutInPlace(HANDLE hWorking, const RewriteTarget& target)
{
    const wchar_t* pszPlace = target.realPath.c_str();
    CTemporaryFile copy(m_fileSystem, m_backOff);
    {
        CScopedFileHandle copied(m_fileSystem,
                                 copy.Create(SideFiles(target.realPath, L"new"), false));
        CScopedFileHandle file(m_fileSystem,
                               m_backOff.Open(pszPlace, &CFileSystem::OpenForReading));
        if (!copied.IsOpen() || !file.IsOpen())
            return Placing::LeftAsItWas;
        if (!m_fileSystem.CarriesWhatTheFileHas(file.Get(), copied.Get()))
            return Placing::NotCarried;
        if (!m_fileSystem.WriteCopy(hWorking, copied.Get()) ||
            !m_fileSystem.SetAttributesAndCreationTime(
                copied.Get(), target.dwAttributes & kRestoredAttributes, target.ftCreated) ||
            !m_fileSystem.Flush(copied.Get()) || !target.stamp.IsOn(m_fileSystem, file.Get()))
            return Placing::LeftAsItWas;
    }
    if (!m_backOff.Retry([&] { return m_fileSystem.MoveOver(copy.Path(), pszPlace); },
                         CBackOff::Holds::OnOwnFile))
        return Placing::LeftAsItWas;
    copy.Keep();
    return Placing::Placed;
}

// The new content is written into the file itself, which keeps every name, its identity, its
// mode and all it has. A whole copy of the old content, on the disk, waits beside it until the
// file is written and flushed; a write or a flush that fails puts the old content back, and
// where even that fails, the copy stays, under a name that begins with the file's own. The
// file is opened for writing first, so that a file that another program keeps from writers is
// left before anything is made beside it; its old content is read, and goes back, through the
// handle that the new content is let in by.
bool CFileCommit::WriteInto(HANDLE hWorking, const wchar_t* pszPath, const RewriteTarget& target)
{
    CScopedFileHandle file(m_fileSystem, m_backOff.Open(pszPath, &CFileSystem::OpenForWriting));
    if (!file.IsOpen())
        return false;
    CTemporaryFile saved(m_fileSystem, m_backOff);
    if (!saved.CopyFrom(file.Get(), SideFiles(pszPath, L"old"), target.IsEncrypted()) ||
        !target.stamp.IsOn(m_fileSystem, file.Get()))
        return false;
    if (CopiedInto(file.Get(), hWorking))
        return true;
    CScopedFileHandle old(m_fileSystem, m_fileSystem.OpenForReading(saved.Path()));
    if (!old.IsOpen() || !CopiedInto(file.Get(), old.Get()))
        saved.Keep();
    return false;
}

bool CFileCommit::CopiedInto(HANDLE hFile, HANDLE hFrom)
{
    return m_backOff.Retry([&] { return m_fileSystem.CopyInto(hFrom, hFile); },
                           CBackOff::Holds::OnAnyFile) &&
           m_fileSystem.Flush(hFile);
}

// Putting a file in place gives its path a new file: that one is what other paths now reach.
bool CFileCommit::IdentityAt(const wchar_t* pszPath, CFileIdentity& identity)
{
    CScopedFileHandle file(m_fileSystem, m_fileSystem.OpenForReading(pszPath));
    return file.IsOpen() && m_fileSystem.GetIdentity(file.Get(), identity);
}
