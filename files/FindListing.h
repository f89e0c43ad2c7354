#pragma once

#include "platform/CString.h"

#include <windows.h>

// One open directory listing; closed when the object goes. A listing that cannot be opened
// simply has no entries. Its entries are as an ANSI listing gives them, except that a
// character outside the code page reads '?', never a best fit, and so does a backslash, which
// a Unix name may hold.
class CFindListing
{
public:
    explicit CFindListing(const CString& strPattern);
    ~CFindListing();
    CFindListing(const CFindListing&) = delete;
    CFindListing& operator=(const CFindListing&) = delete;

    bool HasEntry() const noexcept { return m_bHasEntry; }
    const WIN32_FIND_DATAA& Entry() const noexcept { return m_entry; }
    // A failure of the system to deliver the next entry ends the listing like its end.
    void MoveNext();

private:
    void ConvertWideEntry();

    HANDLE m_hFind;
    bool m_bHasEntry;
    WIN32_FIND_DATAW m_wideEntry;
    WIN32_FIND_DATAA m_entry;
};
