#pragma once

#include "replace/BackOff.h"
#include "replace/FileSystem.h"
#include "replace/TemporaryFile.h"

#include <string>

// The working file that one file's scan writes: "temp.txt" (or the next free name) in the
// current directory, or, where that folder takes no new file or cannot encrypt it for an
// encrypted file, in the user's folder for temporary files. It is held open and goes with its
// handle, so that not even a killed pass leaves a copy of the user's text behind.
class CWorkingFile
{
public:
    // spareFolder ends in a backslash, or is empty where there is none.
    CWorkingFile(CFileSystem& fileSystem, const CBackOff& backOff, const std::wstring& spareFolder)
        : m_file(fileSystem, backOff), m_spareFolder(spareFolder)
    {
    }

    // An empty working file open for writing and reading, which this object closes;
    // INVALID_HANDLE_VALUE when neither folder takes it.
    HANDLE Create(bool bEncrypted);
    HANDLE Handle() const { return m_file.HeldHandle(); }
    void Discard() { m_file.Discard(); }

private:
    CTemporaryFile m_file;
    const std::wstring& m_spareFolder;
};
