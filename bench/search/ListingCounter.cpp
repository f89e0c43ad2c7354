/*
 * Counts the program's calls of FindFirstFileW by pointing its import table entry at a function
 * that counts and then passes the call on. The constructor finds the entry, keeps the address in
 * it and swaps in the counting function; the destructor puts the address back. The count and the
 * forwarding address are globals, because the replacement is called as a plain function with no
 * object. Other modules have import tables of their own, so their calls are not counted.
 */
#include "ListingCounter.h"

#include <cstring>

namespace
{
using FindFirstFileWProc = HANDLE(WINAPI*)(LPCWSTR, LPWIN32_FIND_DATAW);

volatile LONG g_lListings = 0;
FindFirstFileWProc g_pFindFirstFileW = nullptr;

// The slot of the program's import address table that the loader filled for pszName.
void** FindImport(const char* pszName)
{
    auto* pBase = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    const auto* pDos = reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase);
    const auto* pNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* pModule = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + imports.VirtualAddress);
         pModule->Name != 0; ++pModule)
    {
        // Parallel arrays: the loader overwrites the slots with addresses while the names stay
        // readable, so the name at index 3 belongs to slot 3.
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pModule->OriginalFirstThunk);
        auto* pSlots = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pModule->FirstThunk);
        for (; pNames->u1.AddressOfData != 0; ++pNames, ++pSlots)
        {
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            const auto* pByName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(pByName->Name), pszName) == 0)
                return reinterpret_cast<void**>(&pSlots->u1.Function);
        }
    }
    return nullptr;
}
} // namespace

CListingCounter::CListingCounter()
{
    void** ppImport = FindImport("FindFirstFileW");
    if (ppImport == nullptr)
        return;
    m_pOriginal = *ppImport;
    // Set before the redirection, since a call may arrive as soon as the slot changes.
    g_pFindFirstFileW = reinterpret_cast<FindFirstFileWProc>(m_pOriginal);
    if (Redirect(ppImport, reinterpret_cast<void*>(&CountingFindFirstFileW)))
        m_ppImport = ppImport;
}

CListingCounter::~CListingCounter()
{
    if (m_ppImport != nullptr)
        Redirect(m_ppImport, m_pOriginal);
}

LONG CListingCounter::Count() const
{
    // Exchanging 0 for 0 changes nothing and returns the current value atomically.
    return InterlockedCompareExchange(&g_lListings, 0, 0);
}

void CListingCounter::Reset()
{
    InterlockedExchange(&g_lListings, 0);
}

HANDLE WINAPI CListingCounter::CountingFindFirstFileW(LPCWSTR pwszPattern,
                                                      LPWIN32_FIND_DATAW pEntry)
{
    InterlockedIncrement(&g_lListings);
    return g_pFindFirstFileW(pwszPattern, pEntry);
}

bool CListingCounter::Redirect(void** ppImport, void* pTarget)
{
    // The table may lie in read-only memory, so it is made writable for this one store and then
    // gets its old protection back.
    DWORD dwOldProtect = 0;
    if (!::VirtualProtect(ppImport, sizeof *ppImport, PAGE_READWRITE, &dwOldProtect))
        return false;
    *ppImport = pTarget;
    ::VirtualProtect(ppImport, sizeof *ppImport, dwOldProtect, &dwOldProtect);
    return true;
}
