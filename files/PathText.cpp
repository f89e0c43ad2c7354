#include "files/PathText.h"

void AppendMissingBackslash(CString& strPath)
{
    const int nLast = strPath.GetLength() - 1;
    if (nLast >= 0 && strPath.Find('\\', nLast) != nLast)
        strPath += '\\';
}
