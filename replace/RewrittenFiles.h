#pragma once

#include "files/FileIdentity.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

// The files that a pass has rewritten, so that a file that several listed paths lead to (hard
// links, linked folders, a folder linked into itself, one share by two names) gets the
// replacement once. A file is known by its real path, or, where it has an identity
// (TargetResolver reads one only where the real path cannot tell), by a trusted identity
// whatever path leads to it, and by an untrusted one (CFileIdentity::IsTrusted) only together
// with its real path. Without either nothing ties two paths together, so that no file is ever
// skipped for want of evidence.
class CRewrittenFiles
{
public:
    bool Contains(const std::optional<CFileIdentity>& identity, const std::wstring& realPath) const
    {
        if (identity && identity->IsTrusted())
            return m_trusted.count(*identity) != 0;
        if (realPath.empty())
            return false;
        return identity ? m_untrusted.count({*identity, realPath}) != 0
                        : m_realPaths.count(realPath) != 0;
    }

    void Add(const std::optional<CFileIdentity>& identity, const std::wstring& realPath)
    {
        if (identity && identity->IsTrusted())
            m_trusted.insert(*identity);
        else if (realPath.empty())
            return;
        else if (identity)
            m_untrusted.insert({*identity, realPath});
        else
            m_realPaths.insert(realPath);
    }

private:
    std::set<CFileIdentity> m_trusted;
    std::set<std::pair<CFileIdentity, std::wstring>> m_untrusted;
    std::set<std::wstring> m_realPaths;
};
