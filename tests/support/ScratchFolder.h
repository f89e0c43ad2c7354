#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the temporary folder, made for one test and removed afterwards with
// whatever it then holds. Paths given to it are relative to it, with backslashes; missing
// folders on the way are created.
class CScratchFolder
{
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The folder's path, ending in a backslash.
    const std::string& Root() const { return m_strRoot; }

    void AddFolder(const std::string& strRelative) const;
    void AddFile(const std::string& strRelative, int nSize = 0) const;
    // Byte for byte, in both directions.
    void Put(const std::string& strRelative, const std::string& strContent) const;
    // A name in UTF-16, for names that the code page cannot hold.
    void Put(const std::wstring& relative, const std::string& strContent) const;
    // The full path of a name given in UTF-16.
    std::wstring WidePath(const std::wstring& relative) const;
    std::string Get(const std::string& strRelative) const;
    // The paths of every file under the folder (or under a folder inside it), relative to
    // that folder, sorted.
    std::vector<std::string> Files(const std::string& strRelative = "") const;

private:
    static void Write(const std::filesystem::path& path, const std::string& strContent);

    std::string m_strRoot;
};

// Makes a folder the current directory while the object lives, as the working file of a
// replace pass goes to the current directory.
class CCurrentDirectory
{
public:
    explicit CCurrentDirectory(const std::string& strFolder);
    ~CCurrentDirectory();
    CCurrentDirectory(const CCurrentDirectory&) = delete;
    CCurrentDirectory& operator=(const CCurrentDirectory&) = delete;

private:
    std::string m_strPrevious;
};
