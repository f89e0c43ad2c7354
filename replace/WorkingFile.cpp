#include "replace/WorkingFile.h"

namespace
{
constexpr const wchar_t* kWorkingFileName = L"temp.txt";
} // namespace

// The program's own folder under Program Files, a drive's root, read-only media or a folder
// gone since take no new file; every file of the pass would stay as it was.
HANDLE CWorkingFile::Create(bool bEncrypted)
{
    const HANDLE hFile = m_file.CreateHeldOpen(kWorkingFileName, bEncrypted);
    if (hFile != INVALID_HANDLE_VALUE || m_spareFolder.empty())
        return hFile;
    return m_file.CreateHeldOpen(m_spareFolder + kWorkingFileName, bEncrypted);
}
