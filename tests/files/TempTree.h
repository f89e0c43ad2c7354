#pragma once

#include <string>

// A folder tree made for one test under the temporary folder and removed afterwards.
class CTempTree
{
public:
    CTempTree();
    ~CTempTree();
    CTempTree(const CTempTree&) = delete;
    CTempTree& operator=(const CTempTree&) = delete;

    // The root's path, ending in a backslash.
    const std::string& Root() const { return m_strRoot; }
    // Paths are relative to the root, with backslashes; missing folders are created.
    void AddFolder(const std::string& strRelative) const;
    void AddFile(const std::string& strRelative, int nSize = 0) const;

private:
    std::string m_strRoot;
};
