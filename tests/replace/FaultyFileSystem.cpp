#include "tests/replace/FaultyFileSystem.h"

namespace
{
constexpr DWORD kInjectedError = ERROR_DISK_FULL;
}

int CFaultyFileSystem::Calls(Step step) const
{
    const auto it = m_calls.find(step);
    return it == m_calls.end() ? 0 : it->second;
}

bool CFaultyFileSystem::Fails(Step step)
{
    if (++m_calls[step] != m_nFailingCall || step != m_failingStep)
        return false;
    SetLastError(kInjectedError);
    return true;
}

HANDLE CFaultyFileSystem::OpenForReading(const char* pszPath)
{
    return Fails(Step::Open) ? INVALID_HANDLE_VALUE : CWin32FileSystem::OpenForReading(pszPath);
}

HANDLE CFaultyFileSystem::CreateExclusive(const char* pszPath)
{
    return Fails(Step::Create) ? INVALID_HANDLE_VALUE : CWin32FileSystem::CreateExclusive(pszPath);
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
    CWin32FileSystem::Write(hFile, pData, nLength / 2);
    SetLastError(kInjectedError);
    return false;
}

bool CFaultyFileSystem::CopyOver(const char* pszFrom, const char* pszTo)
{
    if (!Fails(Step::CopyOver))
        return CWin32FileSystem::CopyOver(pszFrom, pszTo);
    const HANDLE hTo = CreateFileA(pszTo, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr);
    CWin32FileSystem::Write(hTo, "cut sho", 7);
    CloseHandle(hTo);
    SetLastError(kInjectedError);
    return false;
}

bool CFaultyFileSystem::SetAttributes(const char* pszPath, DWORD dwAttributes)
{
    return !Fails(Step::SetAttributes) && CWin32FileSystem::SetAttributes(pszPath, dwAttributes);
}

bool CFaultyFileSystem::Replace(const char* pszReplacement, const char* pszTarget)
{
    return !Fails(Step::Replace) && CWin32FileSystem::Replace(pszReplacement, pszTarget);
}
