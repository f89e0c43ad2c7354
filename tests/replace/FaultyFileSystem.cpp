/*
 * Sits between a caller and CWin32FileSystem and lets a test script which calls go wrong. An
 * override that stands for a Step asks Fails, which counts the call and sets the last error if it
 * is to be refused; otherwise the call goes on to the base class. Opened and Created tie each
 * handle to its file name, which the log and the encryption report look up later. Broken-off
 * writes and copies go through WriteBrokenOff, so that they leave partial bytes behind.
 */
#include "tests/replace/FaultyFileSystem.h"

#include "platform/AnsiCodePage.h"

#include <string_view>

namespace
{
// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
// name.
std::string NameIn(std::wstring_view path)
{
    return ExactAnsiText(path.substr(path.find_last_of(L"\\/") + 1));
}
} // namespace

// Refused calls count too. Looking up with find adds no entry for a step that was never called.
int CFaultyFileSystem::Calls(Step step) const
{
    const auto it = m_calls.find(step);
    return it == m_calls.end() ? 0 : it->second;
}

// FailFrom is looked at before FailAt, so where both choose a call, the error of FailFrom holds
// and the failure hook does not run. With FailFrom(Step::Flush, 2, e) the first flush goes through
// and the second and later ones fail with e.
bool CFaultyFileSystem::Fails(Step step)
{
    // The count goes up before any hook runs, so a hook that asks Calls already sees this call.
    const std::pair<Step, int> call{step, ++m_calls[step]};
    if (const auto it = m_runBefore.find(call); it != m_runBefore.end())
        it->second();
    if (const auto it = m_failingFrom.find(step);
        it != m_failingFrom.end() && call.second >= it->second.first)
    {
        SetLastError(it->second.second);
        return true;
    }
    if (m_failingCalls.count(call) == 0)
        return false;
    if (m_runOnFailure)
        m_runOnFailure();
    // Set after the hook, whose own system calls may change the last error. This error and the
    // hook are shared by all calls chosen with FailAt; the last FailAt that names them decides.
    SetLastError(m_dwError);
    return true;
}

void CFaultyFileSystem::WriteBrokenOff(HANDLE hTo, const char* pData, size_t nLength)
{
    const DWORD dwError = GetLastError();
    // The base class is named so that this write is neither counted nor refused as a Step::Write.
    CWin32FileSystem::Write(hTo, pData, nLength / 2);
    SetLastError(dwError);
}

HANDLE CFaultyFileSystem::Opened(HANDLE hFile, const wchar_t* pszPath)
{
    if (hFile != INVALID_HANDLE_VALUE)
    {
        m_names[hFile] = NameIn(pszPath);
        // Windows gives out handle values again after a close; a mark left from an earlier file
        // would make this one report itself encrypted.
        m_encryptedFiles.erase(hFile);
    }
    return hFile;
}

// A creation that the real system refuses is logged as well, but one refused by Fails never gets
// here.
HANDLE CFaultyFileSystem::Created(HANDLE hFile, const wchar_t* pszPath, bool bEncrypted)
{
    Note(bEncrypted ? "Create (encrypted)" : "Create", pszPath);
    Opened(hFile, pszPath);
    // Must follow Opened, which erases the mark for this handle.
    if (hFile != INVALID_HANDLE_VALUE && bEncrypted && m_bVolumeEncrypts)
        m_encryptedFiles.insert(hFile);
    return hFile;
}

void CFaultyFileSystem::Note(const char* pszStep, HANDLE hFile)
{
    const auto it = m_names.find(hFile);
    m_log.push_back(std::string(pszStep) + " " + (it == m_names.end() ? "?" : it->second));
}

void CFaultyFileSystem::Note(const char* pszStep, const wchar_t* pszPath)
{
    m_log.push_back(std::string(pszStep) + " " + NameIn(pszPath));
}

HANDLE CFaultyFileSystem::OpenForReading(const wchar_t* pszPath)
{
    return Fails(Step::Open) ? INVALID_HANDLE_VALUE
                             : Opened(CWin32FileSystem::OpenForReading(pszPath), pszPath);
}

HANDLE CFaultyFileSystem::OpenForWriting(const wchar_t* pszPath)
{
    return Fails(Step::OpenForWriting) ? INVALID_HANDLE_VALUE
                                       : Opened(CWin32FileSystem::OpenForWriting(pszPath), pszPath);
}

HANDLE CFaultyFileSystem::CreateExclusive(const wchar_t* pszPath, bool bEncrypted)
{
    // The base class is always asked for a plain file; encryption is only simulated, by the mark
    // that Created sets and GetInformation reports.
    return Fails(Step::Create)
               ? INVALID_HANDLE_VALUE
               : Created(CWin32FileSystem::CreateExclusive(pszPath, false), pszPath, bEncrypted);
}

HANDLE CFaultyFileSystem::CreateExclusiveUntilClosed(const wchar_t* pszPath, bool bEncrypted)
{
    return Fails(Step::Create)
               ? INVALID_HANDLE_VALUE
               : Created(CWin32FileSystem::CreateExclusiveUntilClosed(pszPath, false), pszPath,
                         bEncrypted);
}

bool CFaultyFileSystem::GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information)
{
    if (Fails(Step::Information) || !CWin32FileSystem::GetInformation(hFile, information))
        return false;
    const auto name = m_names.find(hFile);
    if (m_encryptedFiles.count(hFile) != 0 ||
        (name != m_names.end() && m_encryptedNames.count(name->second) != 0))
        information.dwFileAttributes |= FILE_ATTRIBUTE_ENCRYPTED;
    return true;
}

bool CFaultyFileSystem::GetIdentity(HANDLE hFile, CFileIdentity& identity)
{
    if (!CWin32FileSystem::GetIdentity(hFile, identity))
        return false;
    switch (m_identities)
    {
    case Identities::Real:
        break;
    case Identities::AllZero:
        identity = {0, {}};
        break;
    case Identities::AllOnes:
        identity.id.fill(0xFF);
        break;
    case Identities::SharedUntrusted:
        identity = {0, {1}};
        break;
    case Identities::NewAtEveryOpen:
        // The number advances at each call, not only at each open, and being a BYTE it goes from
        // 255 back to 0.
        identity = {1, {m_nextId++}};
        break;
    }
    return true;
}

bool CFaultyFileSystem::GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten)
{
    return !Fails(Step::SizeAndTime) &&
           CWin32FileSystem::GetSizeAndWriteTime(hFile, nSize, ftWritten);
}

bool CFaultyFileSystem::GetFinalPath(HANDLE hFile, std::wstring& path)
{
    return !Fails(Step::FinalPath) && CWin32FileSystem::GetFinalPath(hFile, path);
}

bool CFaultyFileSystem::NewFilesCanCarryAccess()
{
    return m_bNewFilesCanCarry.value_or(CWin32FileSystem::NewFilesCanCarryAccess());
}

bool CFaultyFileSystem::CarriesWhatTheFileHas(HANDLE hFile, HANDLE hCopy)
{
    if (Fails(Step::Carries))
        return false;
    // Tests whether an answer was forced at all, not which: after SetNewFilesCanCarryAccess(false)
    // the result is still m_bCopiesCarry.
    return m_bNewFilesCanCarry ? m_bCopiesCarry
                               : CWin32FileSystem::CarriesWhatTheFileHas(hFile, hCopy);
}

bool CFaultyFileSystem::SetAttributesAndCreationTime(HANDLE hFile, DWORD dwAttributes,
                                                     const FILETIME& ftCreated)
{
    return !Fails(Step::SetAttributes) &&
           CWin32FileSystem::SetAttributesAndCreationTime(hFile, dwAttributes, ftCreated);
}

bool CFaultyFileSystem::Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot)
{
    // Fails has not counted this read yet, hence the + 1: for nCall 3 the flag goes up when two
    // reads are counted, and the read itself still goes on. The default 0 never matches, so
    // m_pCancel is not used while null.
    if (Calls(Step::Read) + 1 == m_nCancellingRead)
        m_pCancel->store(true);
    return !Fails(Step::Read) && CWin32FileSystem::Read(hFile, pBuffer, nCapacity, nGot);
}

bool CFaultyFileSystem::Write(HANDLE hFile, const char* pData, size_t nLength)
{
    if (!Fails(Step::Write))
        return CWin32FileSystem::Write(hFile, pData, nLength);
    WriteBrokenOff(hFile, pData, nLength);
    return false;
}

bool CFaultyFileSystem::Flush(HANDLE hFile)
{
    // Logged before Fails decides, so a refused flush appears in the log too.
    Note("Flush", hFile);
    return !Fails(Step::Flush) && CWin32FileSystem::Flush(hFile);
}

bool CFaultyFileSystem::Rewind(HANDLE hFile)
{
    return !Fails(Step::Rewind) && CWin32FileSystem::Rewind(hFile);
}

bool CFaultyFileSystem::WriteCopy(HANDLE hFrom, HANDLE hTo)
{
    Note("WriteCopy", hTo);
    if (!Fails(Step::WriteCopy))
        return CWin32FileSystem::WriteCopy(hFrom, hTo);
    // Half of 9 is 4, so "cut " is what lands in the copy; hFrom is not read.
    WriteBrokenOff(hTo, "cut short", 9);
    return false;
}

// A copy into a file that breaks off has written a few bytes over the start of it.
bool CFaultyFileSystem::CopyInto(HANDLE hFrom, HANDLE hTo)
{
    Note("CopyInto", hTo);
    if (!Fails(Step::CopyInto))
        return CWin32FileSystem::CopyInto(hFrom, hTo);
    const DWORD dwError = GetLastError();
    const LARGE_INTEGER start = {};
    // The system call is used directly so that Step::Rewind is not counted; the last error is
    // saved around it because it may change it.
    SetFilePointerEx(hTo, start, nullptr, FILE_BEGIN);
    SetLastError(dwError);
    WriteBrokenOff(hTo, "cut short", 9);
    return false;
}

bool CFaultyFileSystem::MoveOver(const wchar_t* pszReplacement, const wchar_t* pszTarget)
{
    Note("MoveOver", pszReplacement);
    return !Fails(Step::MoveOver) && CWin32FileSystem::MoveOver(pszReplacement, pszTarget);
}

bool CFaultyFileSystem::Delete(const wchar_t* pszPath)
{
    Note("Delete", pszPath);
    return !Fails(Step::Delete) && CWin32FileSystem::Delete(pszPath);
}
