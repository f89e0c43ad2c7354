#pragma once

#include "files/FileIdentity.h"

#include <set>

// The files that a pass has rewritten, by identity, so that a file that several listed paths
// lead to (hard links, linked folders, a folder linked into itself) gets the replacement once.
class CRewrittenFiles
{
public:
    bool Contains(const CFileIdentity& identity) const { return m_identities.count(identity) != 0; }
    void Add(const CFileIdentity& identity) { m_identities.insert(identity); }

private:
    std::set<CFileIdentity> m_identities;
};
