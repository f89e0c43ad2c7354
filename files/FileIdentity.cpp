#include "files/FileIdentity.h"

#include <algorithm>
#include <cstring>

namespace
{
// The class FileIdInfo and its answer, which Windows gives from Windows 8 on; the program also
// runs on Windows 7, whose headers lack them and whose system refuses the class.
constexpr auto kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);
struct FileIdAnswer
{
    ULONGLONG qwVolumeSerial;
    BYTE id[16];
};
} // namespace

bool CFileIdentity::Read(HANDLE hFile, CFileIdentity& identity)
{
    FileIdAnswer answer;
    if (GetFileInformationByHandleEx(hFile, kFileIdInfo, &answer, sizeof answer))
    {
        identity.qwVolumeSerial = answer.qwVolumeSerial;
        static_assert(sizeof answer.id == sizeof identity.id);
        std::memcpy(identity.id.data(), answer.id, identity.id.size());
        return true;
    }
    BY_HANDLE_FILE_INFORMATION older;
    if (!GetFileInformationByHandle(hFile, &older))
        return false;
    identity = Of(older);
    return true;
}

// The 64-bit index fills the low half of the id, as FileIdInfo gives it on NTFS.
CFileIdentity CFileIdentity::Of(const BY_HANDLE_FILE_INFORMATION& information)
{
    CFileIdentity identity{information.dwVolumeSerialNumber, {}};
    const ULONGLONG qwIndex =
        (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    std::memcpy(identity.id.data(), &qwIndex, sizeof qwIndex);
    return identity;
}

// An id whose halves are each 0 or all ones, the 64-bit index from the older call included, is
// no id at all.
bool CFileIdentity::IsTrusted() const
{
    const auto IsBlank = [this](size_t nStart) {
        const auto begin = id.begin() + nStart;
        const auto end = begin + id.size() / 2;
        return std::all_of(begin, end, [](BYTE b) { return b == 0; }) ||
               std::all_of(begin, end, [](BYTE b) { return b == 0xFF; });
    };
    return qwVolumeSerial != 0 && !(IsBlank(0) && IsBlank(id.size() / 2));
}
