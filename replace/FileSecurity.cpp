/*
 * Reads an open file's owner, group and access list once, at construction, and compares two such
 * readings; a failed reading equals nothing.
 */
#include "replace/FileSecurity.h"

#include <aclapi.h>

#include <cstring>

namespace
{
bool SameAccessList(const ACL* pOne, const ACL* pOther)
{
    // A null list grants everyone full access, an empty one grants none, so null equals only null.
    if (pOne == nullptr || pOther == nullptr)
        return pOne == pOther;
    // Equal sizes keep memcmp within both lists; the same entries in another order count as
    // different.
    return pOne->AclSize == pOther->AclSize && std::memcmp(pOne, pOther, pOne->AclSize) == 0;
}

// The flag sits in the descriptor's control bits, outside the list, so lists with equal bytes can
// still differ in it.
bool ProtectedFromTheFolder(PSECURITY_DESCRIPTOR pDescriptor, bool& bProtected)
{
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD dwRevision = 0;
    if (!GetSecurityDescriptorControl(pDescriptor, &control, &dwRevision))
        return false;
    bProtected = (control & SE_DACL_PROTECTED) != 0;
    return true;
}
} // namespace

CFileSecurity::CFileSecurity(HANDLE hFile)
{
    if (GetSecurityInfo(
            hFile, SE_FILE_OBJECT,
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            &m_pOwner, &m_pGroup, &m_pAccessList, nullptr, &m_pDescriptor) != ERROR_SUCCESS)
        m_pDescriptor = nullptr;
}

CFileSecurity::~CFileSecurity()
{
    // Owner, group and list point into this one block and are freed with it.
    if (m_pDescriptor != nullptr)
        LocalFree(m_pDescriptor);
}

bool CFileSecurity::SameAs(const CFileSecurity& other) const
{
    if (m_pDescriptor == nullptr || other.m_pDescriptor == nullptr || m_pOwner == nullptr ||
        other.m_pOwner == nullptr || m_pGroup == nullptr || other.m_pGroup == nullptr)
        return false;
    bool bProtected = false;
    bool bOtherProtected = false;
    return EqualSid(m_pOwner, other.m_pOwner) && EqualSid(m_pGroup, other.m_pGroup) &&
           ProtectedFromTheFolder(m_pDescriptor, bProtected) &&
           ProtectedFromTheFolder(other.m_pDescriptor, bOtherProtected) &&
           bProtected == bOtherProtected && SameAccessList(m_pAccessList, other.m_pAccessList);
}
