#include "TempTree.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace
{
// The long form lets the tree hold folders whose paths exceed MAX_PATH.
std::filesystem::path LongForm(const std::string& strPath)
{
    return std::filesystem::path("\\\\?\\" + strPath);
}
} // namespace

CTempTree::CTempTree()
{
    char szTemp[MAX_PATH + 1];
    const DWORD dwLength = GetTempPathA(sizeof szTemp, szTemp);
    if (dwLength == 0 || dwLength > MAX_PATH)
        throw std::runtime_error("no temporary folder");
    static int s_nTrees = 0;
    // Wine reuses process ids from run to run: a tree left behind by an earlier run must not
    // become this one.
    do
        m_strRoot = std::string(szTemp) + "walk" + std::to_string(GetCurrentProcessId()) + "_" +
                    std::to_string(++s_nTrees) + "\\";
    while (std::filesystem::exists(LongForm(m_strRoot)));
    std::filesystem::create_directories(LongForm(m_strRoot));
}

CTempTree::~CTempTree()
{
    std::error_code error;
    std::filesystem::remove_all(LongForm(m_strRoot), error);
}

void CTempTree::AddFolder(const std::string& strRelative) const
{
    std::filesystem::create_directories(LongForm(m_strRoot + strRelative));
}

void CTempTree::AddFile(const std::string& strRelative, int nSize) const
{
    const std::filesystem::path path = LongForm(m_strRoot + strRelative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path);
    file << std::string(static_cast<size_t>(nSize), 'x');
    if (!file)
        throw std::runtime_error("cannot create " + strRelative);
}
