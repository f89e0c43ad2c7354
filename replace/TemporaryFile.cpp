#include "replace/TemporaryFile.h"

#include "replace/NumberedFileName.h"
#include "replace/ScopedFileHandle.h"

namespace
{
// Enough names for other instances and the user's own files; a folder that refuses them all
// is given up on.
constexpr unsigned kNamesTried = 100;

bool NameWasTaken(DWORD dwError)
{
    return dwError == ERROR_FILE_EXISTS || dwError == ERROR_ALREADY_EXISTS;
}
} // namespace

HANDLE CTemporaryFile::Create(const NameSeries& names, bool bEncrypted)
{
    return CreateFirstFree(names, bEncrypted, false);
}

HANDLE CTemporaryFile::CreateHeldOpen(std::wstring_view base, bool bEncrypted)
{
    return CreateFirstFree([base](unsigned nNumber) { return NumberedFileName(base, nNumber); },
                           bEncrypted, true);
}

HANDLE CTemporaryFile::CreateFirstFree(const NameSeries& names, bool bEncrypted, bool bHeldOpen)
{
    Discard();
    for (unsigned nNumber = 0; nNumber < kNamesTried; ++nNumber)
    {
        std::wstring name = names(nNumber);
        const HANDLE hFile = bHeldOpen
                                 ? m_fileSystem.CreateExclusiveUntilClosed(name.c_str(), bEncrypted)
                                 : m_fileSystem.CreateExclusive(name.c_str(), bEncrypted);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            m_path = std::move(name);
            if (bHeldOpen)
                m_hHeld = hFile;
            if (EncryptedWhereAsked(hFile, bEncrypted))
                return hFile;
            if (!bHeldOpen)
                m_fileSystem.Close(hFile);
            Discard();
            SetLastError(ERROR_ENCRYPTION_FAILED);
            return INVALID_HANDLE_VALUE;
        }
        if (!NameWasTaken(GetLastError()))
            break;
    }
    return INVALID_HANDLE_VALUE;
}

// A volume that cannot encrypt makes the file all the same, in the clear.
bool CTemporaryFile::EncryptedWhereAsked(HANDLE hFile, bool bEncrypted)
{
    BY_HANDLE_FILE_INFORMATION information;
    return !bEncrypted || (m_fileSystem.GetInformation(hFile, information) &&
                           (information.dwFileAttributes & FILE_ATTRIBUTE_ENCRYPTED) != 0);
}

// The copy is written into the file that took the name, so that a copy failing half way
// leaves only a file of our own to delete.
bool CTemporaryFile::CopyFrom(HANDLE hSource, const NameSeries& names, bool bEncrypted)
{
    CScopedFileHandle file(m_fileSystem, Create(names, bEncrypted));
    if (!file.IsOpen())
        return false;
    const bool bCopied =
        m_fileSystem.WriteCopy(hSource, file.Get()) && m_fileSystem.Flush(file.Get());
    file.Close();
    if (!bCopied)
        Discard();
    return bCopied;
}

// A file held open goes as its handle closes. Another program (a virus scanner) may be
// reading a file just written.
void CTemporaryFile::Discard()
{
    if (m_hHeld != INVALID_HANDLE_VALUE)
    {
        m_fileSystem.Close(m_hHeld);
        m_hHeld = INVALID_HANDLE_VALUE;
    }
    else if (!m_path.empty())
        m_backOff.Retry([&] { return m_fileSystem.Delete(m_path.c_str()); },
                        CBackOff::Holds::OnOwnFile);
    m_path.clear();
}
