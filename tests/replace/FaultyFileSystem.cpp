#include "tests/replace/FaultyFileSystem.h"

int CFaultyFileSystem::Calls(Step step) const
{
    const auto it = m_calls.find(step);
    return it == m_calls.end() ? 0 : it->second;
}

bool CFaultyFileSystem::Fails(Step step)
{
    const std::pair<Step, int> call{step, ++m_calls[step]};
    if (const auto it = m_runBefore.find(call); it != m_runBefore.end())
        it->second();
    if (m_failingCalls.count(call) == 0)
        return false;
    if (m_runOnFailure)
        m_runOnFailure();
    SetLastError(m_dwError);
    return true;
}

bool CFaultyFileSystem::CopyIntoGoesOn(HANDLE hTo)
{
    if (!Fails(Step::CopyInto))
        return true;
    const DWORD dwError = GetLastError();
    const LARGE_INTEGER start = {};
    SetFilePointerEx(hTo, start, nullptr, FILE_BEGIN);
    CWin32FileSystem::Write(hTo, "cut sho", 7);
    SetLastError(dwError);
    return false;
}

HANDLE CFaultyFileSystem::OpenForReading(const char* pszPath)
{
    return Fails(Step::Open) ? INVALID_HANDLE_VALUE : CWin32FileSystem::OpenForReading(pszPath);
}

HANDLE CFaultyFileSystem::OpenForWriting(const char* pszPath)
{
    return Fails(Step::OpenForWriting) ? INVALID_HANDLE_VALUE
                                       : CWin32FileSystem::OpenForWriting(pszPath);
}

HANDLE CFaultyFileSystem::CreateExclusive(const char* pszPath)
{
    return Fails(Step::Create) ? INVALID_HANDLE_VALUE : CWin32FileSystem::CreateExclusive(pszPath);
}

HANDLE CFaultyFileSystem::CreateExclusiveUntilClosed(const char* pszPath)
{
    return Fails(Step::Create) ? INVALID_HANDLE_VALUE
                               : CWin32FileSystem::CreateExclusiveUntilClosed(pszPath);
}

bool CFaultyFileSystem::GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information)
{
    return !Fails(Step::Information) && CWin32FileSystem::GetInformation(hFile, information);
}

bool CFaultyFileSystem::GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten)
{
    return !Fails(Step::SizeAndTime) &&
           CWin32FileSystem::GetSizeAndWriteTime(hFile, nSize, ftWritten);
}

bool CFaultyFileSystem::GetFinalPath(HANDLE hFile, std::string& strPath)
{
    return !Fails(Step::FinalPath) && CWin32FileSystem::GetFinalPath(hFile, strPath);
}

bool CFaultyFileSystem::Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot)
{
    if (Calls(Step::Read) + 1 == m_nCancellingRead)
        m_pCancel->store(true);
    return !Fails(Step::Read) && CWin32FileSystem::Read(hFile, pBuffer, nCapacity, nGot);
}

bool CFaultyFileSystem::Write(HANDLE hFile, const char* pData, size_t nLength)
{
    if (!Fails(Step::Write))
        return CWin32FileSystem::Write(hFile, pData, nLength);
    const DWORD dwError = GetLastError();
    CWin32FileSystem::Write(hFile, pData, nLength / 2);
    SetLastError(dwError);
    return false;
}

bool CFaultyFileSystem::WriteCopy(const char* pszFrom, HANDLE hTo)
{
    if (!Fails(Step::WriteCopy))
        return CWin32FileSystem::WriteCopy(pszFrom, hTo);
    const DWORD dwError = GetLastError();
    CWin32FileSystem::Write(hTo, "cut sho", 7);
    SetLastError(dwError);
    return false;
}

bool CFaultyFileSystem::CopyInto(const char* pszFrom, HANDLE hTo)
{
    return CopyIntoGoesOn(hTo) && CWin32FileSystem::CopyInto(pszFrom, hTo);
}

bool CFaultyFileSystem::SetAttributes(const char* pszPath, DWORD dwAttributes)
{
    return !Fails(Step::SetAttributes) && CWin32FileSystem::SetAttributes(pszPath, dwAttributes);
}

bool CFaultyFileSystem::Replace(const char* pszReplacement, const char* pszTarget)
{
    return !Fails(Step::Replace) && CWin32FileSystem::Replace(pszReplacement, pszTarget);
}

bool CFaultyFileSystem::MoveOver(const char* pszReplacement, const char* pszTarget)
{
    return !Fails(Step::MoveOver) && CWin32FileSystem::MoveOver(pszReplacement, pszTarget);
}

bool CFaultyFileSystem::MoveTo(const char* pszFrom, const char* pszTo)
{
    return !Fails(Step::MoveTo) && CWin32FileSystem::MoveTo(pszFrom, pszTo);
}
