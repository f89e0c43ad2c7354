#pragma once

#include <windows.h>

// Counts the directory listings this program opens: while an object lives, the program's
// own import of FindFirstFileW goes through a counter. One object at a time.
class CListingCounter
{
public:
    CListingCounter();
    ~CListingCounter();
    CListingCounter(const CListingCounter&) = delete;
    CListingCounter& operator=(const CListingCounter&) = delete;

    // False when the import could not be found or rewritten; nothing is counted then.
    bool IsCounting() const { return m_ppImport != nullptr; }
    LONG Count() const;
    void Reset();

private:
    static HANDLE WINAPI CountingFindFirstFileW(LPCWSTR pwszPattern, LPWIN32_FIND_DATAW pEntry);
    static bool Redirect(void** ppImport, void* pTarget);

    void** m_ppImport = nullptr;
    void* m_pOriginal = nullptr;
};
