#pragma once

#include "replace/ByteSource.h"
#include "replace/FileSystem.h"

// The bytes of an open file, as they are on disk.
class CFileByteSource : public CByteSource
{
public:
    CFileByteSource(CFileSystem& fileSystem, HANDLE hFile)
        : m_fileSystem(fileSystem), m_hFile(hFile)
    {
    }

    bool Read(char* pBuffer, size_t nCapacity, size_t& nGot) override
    {
        return m_fileSystem.Read(m_hFile, pBuffer, nCapacity, nGot);
    }

private:
    CFileSystem& m_fileSystem;
    HANDLE m_hFile;
};
