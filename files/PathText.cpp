#include "files/PathText.h"

bool EndsInBackslash(const CString& strPath)
{
    const int nLast = strPath.GetLength() - 1;
    return nLast >= 0 && strPath.Find('\\', nLast) == nLast;
}

void AppendMissingBackslash(CString& strPath)
{
    if (!strPath.IsEmpty() && !EndsInBackslash(strPath))
        strPath += '\\';
}
