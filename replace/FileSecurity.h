#pragma once

#include <windows.h>

// Who owns an open file and who may do what with it, as the system reports it: its owner, its
// group and its access list, with whether that list takes entries from the folder.
class CFileSecurity
{
public:
    explicit CFileSecurity(HANDLE hFile);
    ~CFileSecurity();
    CFileSecurity(const CFileSecurity&) = delete;
    CFileSecurity& operator=(const CFileSecurity&) = delete;

    // False also when either could not be read.
    bool SameAs(const CFileSecurity& other) const;

private:
    PSECURITY_DESCRIPTOR m_pDescriptor = nullptr;
    PSID m_pOwner = nullptr;
    PSID m_pGroup = nullptr;
    PACL m_pAccessList = nullptr;
};
