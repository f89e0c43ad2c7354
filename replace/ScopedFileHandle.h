/*
 * Owns one file handle and closes it through the file system it was given, which must outlive it.
 */
#pragma once

#include "replace/FileSystem.h"

// Closes its file on every way out of a rewrite.
class CScopedFileHandle
{
public:
    CScopedFileHandle(CFileSystem& fileSystem, HANDLE hFile)
        : m_fileSystem(fileSystem), m_hFile(hFile)
    {
    }
    ~CScopedFileHandle() { Close(); }
    CScopedFileHandle(const CScopedFileHandle&) = delete;
    CScopedFileHandle& operator=(const CScopedFileHandle&) = delete;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }

    void Close()
    {
        if (IsOpen())
            m_fileSystem.Close(m_hFile);
        // Marks the handle as closed, so that the destructor running after an explicit Close()
        // does not close it twice.
        m_hFile = INVALID_HANDLE_VALUE;
    }

private:
    CFileSystem& m_fileSystem;
    HANDLE m_hFile;
};
