#pragma once

#include <filesystem>
#include <string>

// Builds the same folder tree for the same file count every time: nested folders (some named
// with a leading dot), file names in mixed case and extensions chosen so that masks meet
// look-alikes (.txt beside .TXT, .txtx and .Txt; .cpp beside .cpp~ and .cppx). Files are
// empty. A finished tree is marked (a file beside its root) and reused by later runs.
class CTreeGenerator
{
public:
    static constexpr int kFilesPerFolder = 25;

    // The files spread over 1 + nFiles / nFilesPerFolder folders, nFilesPerFolder a folder
    // on average.
    explicit CTreeGenerator(int nFiles, int nFilesPerFolder = kFilesPerFolder);

    // Creates the tree under root unless a finished one with the same shape is there.
    // Returns false when the tree could not be made.
    bool Ensure(const std::filesystem::path& root) const;

    int FileCount() const { return m_nFiles; }

private:
    bool IsFinished(const std::filesystem::path& root) const;
    bool Generate(const std::filesystem::path& root) const;
    std::string Signature() const;

    int m_nFiles;
    int m_nFilesPerFolder;
};
