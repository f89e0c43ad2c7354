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

HANDLE CTemporaryFile::Create(const NameSeries& names)
{
    return CreateFirstFree(names, false);
}

HANDLE CTemporaryFile::CreateHeldOpen(std::string_view base)
{
    return CreateFirstFree([base](unsigned nNumber) { return NumberedFileName(base, nNumber); },
                           true);
}

HANDLE CTemporaryFile::CreateFirstFree(const NameSeries& names, bool bHeldOpen)
{
    Discard();
    for (unsigned nNumber = 0; nNumber < kNamesTried; ++nNumber)
    {
        std::string strName = names(nNumber);
        const HANDLE hFile = bHeldOpen ? m_fileSystem.CreateExclusiveUntilClosed(strName.c_str())
                                       : m_fileSystem.CreateExclusive(strName.c_str());
        if (hFile != INVALID_HANDLE_VALUE)
        {
            m_strPath = std::move(strName);
            if (bHeldOpen)
                m_hHeld = hFile;
            return hFile;
        }
        if (!NameWasTaken(GetLastError()))
            break;
    }
    return INVALID_HANDLE_VALUE;
}

// The copy is written into the file that took the name, so that a copy failing half way
// leaves only a file of our own to delete.
bool CTemporaryFile::CopyFrom(const char* pszSource, const NameSeries& names)
{
    CScopedFileHandle file(m_fileSystem, Create(names));
    if (!file.IsOpen())
        return false;
    const bool bCopied = m_fileSystem.WriteCopy(pszSource, file.Get());
    file.Close();
    if (!bCopied)
        Discard();
    return bCopied;
}

void CTemporaryFile::Discard()
{
    if (m_hHeld != INVALID_HANDLE_VALUE)
    {
        m_fileSystem.Close(m_hHeld);
        m_hHeld = INVALID_HANDLE_VALUE;
    }
    if (!m_strPath.empty())
        m_fileSystem.Delete(m_strPath.c_str());
    m_strPath.clear();
}
