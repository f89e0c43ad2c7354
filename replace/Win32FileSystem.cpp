#include "replace/Win32FileSystem.h"

#include "files/FilePath.h"
#include "platform/AnsiCodePage.h"
#include "replace/FileSecurity.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <string_view>

namespace
{
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile take a DWORD count.
constexpr size_t kLargestTransfer = 1u << 30;
// Copies go in blocks as large as the scan's, since under Wine each read and write is a round
// trip to the server; a smaller file gets a buffer of its own size.
constexpr size_t kCopyBlock = 1024 * 1024;

size_t CopyBlockFor(HANDLE hFrom)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(hFrom, &size) || size.QuadPart >= static_cast<LONGLONG>(kCopyBlock))
        return kCopyBlock;
    return std::max<size_t>(static_cast<size_t>(size.QuadPart), 1);
}

// ntdll exports wine_get_version only under Wine.
bool RunsUnderWine()
{
    const HMODULE hNtdll = GetModuleHandleA("ntdll.dll");
    return hNtdll != nullptr && GetProcAddress(hNtdll, "wine_get_version") != nullptr;
}

// A file's content is its unnamed stream "::$DATA"; any other stream (the mark of a file
// downloaded from the internet, say) is one that a new copy would not have.
bool HasNamedStreams(HANDLE hFile, bool& bHas)
{
    std::vector<unsigned char> streams(1024);
    while (!GetFileInformationByHandleEx(hFile, FileStreamInfo, streams.data(),
                                         static_cast<DWORD>(streams.size())))
    {
        if (GetLastError() == ERROR_HANDLE_EOF)
        {
            bHas = false;
            return true;
        }
        if (GetLastError() != ERROR_MORE_DATA || streams.size() >= (1u << 24))
            return false;
        streams.resize(streams.size() * 2);
    }
    constexpr std::wstring_view kContent = L"::$DATA";
    for (size_t nOffset = 0;;)
    {
        const auto* pStream = reinterpret_cast<const FILE_STREAM_INFO*>(streams.data() + nOffset);
        if (std::wstring_view(pStream->StreamName, pStream->StreamNameLength / sizeof(wchar_t)) !=
            kContent)
        {
            bHas = true;
            return true;
        }
        if (pStream->NextEntryOffset == 0)
        {
            bHas = false;
            return true;
        }
        nOffset += pStream->NextEntryOffset;
    }
}
} // namespace

CWin32FileSystem& CWin32FileSystem::Instance()
{
    static CWin32FileSystem fileSystem;
    return fileSystem;
}

HANDLE CWin32FileSystem::OpenForReading(const wchar_t* pszPath)
{
    return CreateFileW(pszPath, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Readable too, so that its old content can be copied through the same handle.
HANDLE CWin32FileSystem::OpenForWriting(const wchar_t* pszPath)
{
    return CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// With its attributes readable, so that whether the system encrypted it can be asked.
HANDLE CWin32FileSystem::CreateExclusive(const wchar_t* pszPath, bool bEncrypted)
{
    return CreateFileW(pszPath, GENERIC_WRITE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                       CREATE_NEW, bEncrypted ? FILE_ATTRIBUTE_ENCRYPTED : FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

HANDLE CWin32FileSystem::CreateExclusiveUntilClosed(const wchar_t* pszPath, bool bEncrypted)
{
    const DWORD dwEncrypted = bEncrypted ? FILE_ATTRIBUTE_ENCRYPTED : 0;
    return CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_TEMPORARY | dwEncrypted | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// From the two classes of facts that the system keeps with the file itself: asking for the
// volume serial, as GetFileInformationByHandle does, costs Wine a round trip to another
// process.
bool CWin32FileSystem::GetInformation(HANDLE hFile, BY_HANDLE_FILE_INFORMATION& information)
{
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!GetFileInformationByHandleEx(hFile, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(hFile, FileStandardInfo, &standard, sizeof standard))
        return false;
    const auto Time = [](const LARGE_INTEGER& time) {
        return FILETIME{time.LowPart, static_cast<DWORD>(time.HighPart)};
    };
    information = {};
    information.dwFileAttributes = basic.FileAttributes;
    information.ftCreationTime = Time(basic.CreationTime);
    information.ftLastAccessTime = Time(basic.LastAccessTime);
    information.ftLastWriteTime = Time(basic.LastWriteTime);
    information.nFileSizeHigh = static_cast<DWORD>(standard.EndOfFile.QuadPart >> 32);
    information.nFileSizeLow = static_cast<DWORD>(standard.EndOfFile.QuadPart);
    information.nNumberOfLinks = standard.NumberOfLinks;
    return true;
}

bool CWin32FileSystem::GetIdentity(HANDLE hFile, CFileIdentity& identity)
{
    return CFileIdentity::Read(hFile, identity);
}

bool CWin32FileSystem::GetSizeAndWriteTime(HANDLE hFile, ULONGLONG& nSize, FILETIME& ftWritten)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(hFile, &size) || !GetFileTime(hFile, nullptr, nullptr, &ftWritten))
        return false;
    nSize = static_cast<ULONGLONG>(size.QuadPart);
    return true;
}

bool CWin32FileSystem::GetFinalPath(HANDLE hFile, std::wstring& path)
{
    path = FilePath::RealPathOf(hFile);
    return !path.empty();
}

// Wine gives a new file the Unix mode of a new file, and shows no execute bits in what it
// reports of a file's security; only the file itself keeps its mode.
bool CWin32FileSystem::NewFilesCanCarryAccess()
{
    static const bool bCanCarry = !RunsUnderWine();
    return bCanCarry;
}

bool CWin32FileSystem::CarriesWhatTheFileHas(HANDLE hFile, HANDLE hCopy)
{
    bool bHasStreams = true;
    return HasNamedStreams(hFile, bHasStreams) && !bHasStreams &&
           CFileSecurity(hFile).SameAs(CFileSecurity(hCopy));
}

bool CWin32FileSystem::SetAttributesAndCreationTime(HANDLE hFile, DWORD dwAttributes,
                                                    const FILETIME& ftCreated)
{
    FILE_BASIC_INFO basic = {};
    basic.CreationTime.LowPart = ftCreated.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(ftCreated.dwHighDateTime);
    basic.FileAttributes = dwAttributes != 0 ? dwAttributes : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(hFile, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

bool CWin32FileSystem::Read(HANDLE hFile, char* pBuffer, size_t nCapacity, size_t& nGot)
{
    DWORD dwRead = 0;
    const BOOL bRead =
        ReadFile(hFile, pBuffer, static_cast<DWORD>(std::min(nCapacity, kLargestTransfer)), &dwRead,
                 nullptr);
    nGot = dwRead;
    return bRead != FALSE;
}

bool CWin32FileSystem::Write(HANDLE hFile, const char* pData, size_t nLength)
{
    while (nLength > 0)
    {
        DWORD dwWritten = 0;
        if (!WriteFile(hFile, pData, static_cast<DWORD>(std::min(nLength, kLargestTransfer)),
                       &dwWritten, nullptr) ||
            dwWritten == 0)
            return false;
        pData += dwWritten;
        nLength -= dwWritten;
    }
    return true;
}

bool CWin32FileSystem::Flush(HANDLE hFile)
{
    return FlushFileBuffers(hFile) != FALSE;
}

bool CWin32FileSystem::Rewind(HANDLE hFile)
{
    const LARGE_INTEGER start = {};
    return SetFilePointerEx(hFile, start, nullptr, FILE_BEGIN) != FALSE;
}

void CWin32FileSystem::Close(HANDLE hFile)
{
    CloseHandle(hFile);
}

// Written through our own handle rather than by CopyFileA over the empty file: Linux's ext4
// starts writing out a file cut to no length as soon as it is closed (its guard for files
// rewritten by truncation), and Wine's CopyFileA asks for the volume serial of both files, a
// round trip to another process.
bool CWin32FileSystem::WriteCopy(HANDLE hFrom, HANDLE hTo)
{
    return CWin32FileSystem::Rewind(hFrom) && CopyContent(hFrom, hTo);
}

bool CWin32FileSystem::CopyInto(HANDLE hFrom, HANDLE hTo)
{
    return CWin32FileSystem::Rewind(hFrom) && CWin32FileSystem::Rewind(hTo) &&
           CopyContent(hFrom, hTo) && SetEndOfFile(hTo);
}

bool CWin32FileSystem::CopyContent(HANDLE hFrom, HANDLE hTo)
{
    const size_t nBlock = CopyBlockFor(hFrom);
    const std::unique_ptr<char[]> pBuffer(new char[nBlock]);
    for (;;)
    {
        size_t nGot = 0;
        if (!CWin32FileSystem::Read(hFrom, pBuffer.get(), nBlock, nGot))
            return false;
        if (nGot == 0)
            return true;
        if (!CWin32FileSystem::Write(hTo, pBuffer.get(), nGot))
            return false;
    }
}

bool CWin32FileSystem::MoveOver(const wchar_t* pszReplacement, const wchar_t* pszTarget)
{
    return MoveFileExW(pszReplacement, pszTarget,
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool CWin32FileSystem::Delete(const wchar_t* pszPath)
{
    return DeleteFileW(pszPath) != FALSE;
}

void CWin32FileSystem::Pause(DWORD dwMilliseconds)
{
    Sleep(dwMilliseconds);
}

std::wstring CWin32FileSystem::TemporaryFolder()
{
    wchar_t wszFolder[MAX_PATH + 1];
    const DWORD dwLength = GetTempPathW(MAX_PATH + 1, wszFolder);
    if (dwLength == 0 || dwLength > MAX_PATH)
        return {};
    return FilePath::Openable(wszFolder);
}
