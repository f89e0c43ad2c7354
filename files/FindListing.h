#pragma once

#include "platform/CString.h"

#include <windows.h>

#include <string>

// One open directory listing, read in UTF-16; closed when the object goes. A listing that
// cannot be opened simply has no entries. Each entry comes as the system lists it and as the
// user reads it: an ANSI entry whose names are spelt by FilePath::Spelling.
class CFindListing
{
public:
    explicit CFindListing(const std::wstring& pattern);
    ~CFindListing();
    CFindListing(const CFindListing&) = delete;
    CFindListing& operator=(const CFindListing&) = delete;

    bool HasEntry() const noexcept { return m_bHasEntry; }
    const WIN32_FIND_DATAW& WideEntry() const noexcept { return m_wideEntry; }
    const WIN32_FIND_DATAA& Entry() const noexcept { return m_entry; }
    // Whether the entry's spelling opens it, joined to a spelling that opens its folder.
    bool OpensBySpelling() const noexcept { return m_bOpensBySpelling; }
    // A failure of the system to deliver the next entry ends the listing like its end.
    void MoveNext();

private:
    void ConvertWideEntry();

    HANDLE m_hFind;
    bool m_bHasEntry;
    bool m_bOpensBySpelling;
    WIN32_FIND_DATAW m_wideEntry;
    WIN32_FIND_DATAA m_entry;
};
