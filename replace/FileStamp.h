#pragma once

#include "replace/FileSystem.h"

// What shows that a file has been written to since: its size and the time of its last write.
struct CFileStamp
{
    ULONGLONG nSize;
    FILETIME ftWritten;

    static CFileStamp Of(const BY_HANDLE_FILE_INFORMATION& information)
    {
        return {(ULONGLONG{information.nFileSizeHigh} << 32) | information.nFileSizeLow,
                information.ftLastWriteTime};
    }

    // Whether hFile still bears this stamp; false also when it cannot be read.
    bool IsOn(CFileSystem& fileSystem, HANDLE hFile) const
    {
        ULONGLONG nNow = 0;
        FILETIME ftNow;
        return fileSystem.GetSizeAndWriteTime(hFile, nNow, ftNow) && nNow == nSize &&
               CompareFileTime(&ftNow, &ftWritten) == 0;
    }
};
