#include "TreeGenerator.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace
{
constexpr std::uint32_t kSeed = 20261215;

// A fixed linear congruential sequence: standard distributions differ between libraries,
// and the tree must be the same wherever it is generated.
class CSequence
{
public:
    std::uint32_t Next(std::uint32_t nBound)
    {
        m_nState = m_nState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_nState >> 33) % nBound;
    }

private:
    std::uint64_t m_nState = kSeed;
};

const char* const kExtensions[] = {".txt",  ".TXT", ".txtx", ".Txt", ".cpp", ".cpp~",
                                   ".cppx", ".h",   ".log",  ".md",  "",     ".txt.bak"};
const char* const kFileStems[] = {"file", "File", "readme", "a", ".profile", "Notes", "b"};
const char* const kFolderStems[] = {"dir", "Sub", ".cache", "src", "a"};
constexpr int kMaxDepth = 5;

// Beside the tree rather than in it, so that it is never listed by a walk of the tree, also
// when the root is named with a separator at its end.
std::filesystem::path MarkerPath(std::filesystem::path root)
{
    if (!root.has_filename())
        root = root.parent_path();
    root += ".finished";
    return root;
}
} // namespace

CTreeGenerator::CTreeGenerator(int nFiles, int nFilesPerFolder)
    : m_nFiles(nFiles), m_nFilesPerFolder(nFilesPerFolder)
{
}

bool CTreeGenerator::Ensure(const std::filesystem::path& root) const
{
    return IsFinished(root) || Generate(root);
}

bool CTreeGenerator::IsFinished(const std::filesystem::path& root) const
{
    std::ifstream marker(MarkerPath(root));
    const std::string strContent((std::istreambuf_iterator<char>(marker)),
                                 std::istreambuf_iterator<char>());
    return marker && strContent == Signature();
}

bool CTreeGenerator::Generate(const std::filesystem::path& root) const
{
    std::error_code error;
    std::filesystem::remove(MarkerPath(root), error);
    std::filesystem::remove_all(root, error);
    if (!std::filesystem::create_directories(root, error))
        return false;

    // Folders first, each below a random earlier one within the depth limit, then the files
    // spread over all folders.
    CSequence sequence;
    const int nFolders = 1 + m_nFiles / m_nFilesPerFolder;
    std::vector<std::filesystem::path> folders{root};
    std::vector<int> depths{0};
    while (static_cast<int>(folders.size()) < nFolders)
    {
        const std::uint32_t nParent = sequence.Next(static_cast<std::uint32_t>(folders.size()));
        if (depths[nParent] >= kMaxDepth)
            continue;
        const int nIndex = static_cast<int>(folders.size());
        const char* pszStem = kFolderStems[sequence.Next(std::size(kFolderStems))];
        folders.push_back(folders[nParent] / (pszStem + std::to_string(nIndex)));
        depths.push_back(depths[nParent] + 1);
        if (!std::filesystem::create_directory(folders.back(), error))
            return false;
    }
    for (int i = 0; i < m_nFiles; ++i)
    {
        const std::filesystem::path& folder =
            folders[sequence.Next(static_cast<std::uint32_t>(folders.size()))];
        const std::string strName = kFileStems[sequence.Next(std::size(kFileStems))] +
                                    std::to_string(i) +
                                    kExtensions[sequence.Next(std::size(kExtensions))];
        if (!std::ofstream(folder / strName))
            return false;
    }
    std::ofstream marker(MarkerPath(root));
    marker << Signature();
    return static_cast<bool>(marker);
}

std::string CTreeGenerator::Signature() const
{
    return "files " + std::to_string(m_nFiles) + " per folder " +
           std::to_string(m_nFilesPerFolder) + " seed " + std::to_string(kSeed);
}
