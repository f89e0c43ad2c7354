#pragma once

#include "replace/ByteSink.h"
#include "replace/FileSystem.h"

// Writes straight to an open file; the buffering is done in front of it.
class CFileByteSink : public CByteSink
{
public:
    CFileByteSink(CFileSystem& fileSystem, HANDLE hFile) : m_fileSystem(fileSystem), m_hFile(hFile)
    {
    }

    bool Write(const char* pData, size_t nLength) override
    {
        return m_fileSystem.Write(m_hFile, pData, nLength);
    }

private:
    CFileSystem& m_fileSystem;
    HANDLE m_hFile;
};
