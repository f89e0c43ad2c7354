#pragma once

#include "files/FileIdentity.h"

#include <set>
#include <string>
#include <utility>

// The files that a pass has rewritten, so that a file that several listed paths lead to (hard
// links, linked folders, a folder linked into itself, one share by two names) gets the
// replacement once. A trusted identity names one file whatever path leads to it; an untrusted
// one (CFileIdentity::IsTrusted) only together with the file's real path, and without a real
// path nothing ties two paths together, so that no file is ever skipped for want of evidence.
class CRewrittenFiles
{
public:
    bool Contains(const CFileIdentity& identity, const std::wstring& realPath) const
    {
        return identity.IsTrusted()
                   ? m_trusted.count(identity) != 0
                   : !realPath.empty() && m_untrusted.count({identity, realPath}) != 0;
    }

    void Add(const CFileIdentity& identity, const std::wstring& realPath)
    {
        if (identity.IsTrusted())
            m_trusted.insert(identity);
        else if (!realPath.empty())
            m_untrusted.insert({identity, realPath});
    }

private:
    std::set<CFileIdentity> m_trusted;
    std::set<std::pair<CFileIdentity, std::wstring>> m_untrusted;
};
