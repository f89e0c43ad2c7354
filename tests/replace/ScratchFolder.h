#pragma once

#include <string>
#include <vector>

// A fresh empty folder that is the current directory while the object lives, so that the
// working file lands there; removed with whatever is left in it afterwards.
class CScratchFolder
{
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    static void Put(const std::string& strName, const std::string& strContent);
    static std::string Get(const std::string& strName);
    // The names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

private:
    std::string m_strPreviousDirectory;
    std::string m_strPath;
};
