// File sizes and offsets above 4 GiB, where a 32-bit build truncates if it ever carries a size
// in a DWORD or a pointer-sized integer. The files are sparse: only their last byte is written.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <string>

namespace
{

std::uint64_t Combine(DWORD dwHigh, DWORD dwLow)
{
    return (static_cast<std::uint64_t>(dwHigh) << 32) | dwLow;
}

LARGE_INTEGER Offset(std::uint64_t nOffset)
{
    LARGE_INTEGER li;
    li.QuadPart = static_cast<LONGLONG>(nOffset);
    return li;
}

class SparseFile
{
public:
    explicit SparseFile(std::uint64_t nSize) : m_strPath(TempPath())
    {
        HANDLE hFile = CreateFileA(m_strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return;
        const char chLast = 'Z';
        DWORD dwWritten = 0;
        m_bCreated = SetFilePointerEx(hFile, Offset(nSize - 1), nullptr, FILE_BEGIN) &&
                     WriteFile(hFile, &chLast, 1, &dwWritten, nullptr) && dwWritten == 1;
        CloseHandle(hFile);
    }
    ~SparseFile() { DeleteFileA(m_strPath.c_str()); }
    SparseFile(const SparseFile&) = delete;
    SparseFile& operator=(const SparseFile&) = delete;

    bool Created() const { return m_bCreated; }
    const std::string& Path() const { return m_strPath; }

private:
    static std::string TempPath()
    {
        char szDir[MAX_PATH];
        char szFile[MAX_PATH];
        if (!GetTempPathA(MAX_PATH, szDir) || !GetTempFileNameA(szDir, "big", 0, szFile))
            return std::string();
        return szFile;
    }

    std::string m_strPath;
    bool m_bCreated = false;
};

class LargeFile : public ::testing::TestWithParam<std::uint64_t>
{
};

TEST_P(LargeFile, SizeAndLastByteSurviveEveryRoute)
{
    const std::uint64_t nSize = GetParam();
    SparseFile file(nSize);
    ASSERT_TRUE(file.Created()) << file.Path();

    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(file.Path().c_str(), &found);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    FindClose(hFind);
    EXPECT_EQ(Combine(found.nFileSizeHigh, found.nFileSizeLow), nSize);
    EXPECT_NE(file.Path().find(found.cFileName), std::string::npos) << found.cFileName;

    WIN32_FILE_ATTRIBUTE_DATA attributes;
    ASSERT_TRUE(GetFileAttributesExA(file.Path().c_str(), GetFileExInfoStandard, &attributes));
    EXPECT_EQ(Combine(attributes.nFileSizeHigh, attributes.nFileSizeLow), nSize);

    HANDLE hFile = CreateFileA(file.Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    LARGE_INTEGER liSize{};
    EXPECT_TRUE(GetFileSizeEx(hFile, &liSize));
    EXPECT_EQ(static_cast<std::uint64_t>(liSize.QuadPart), nSize);
    char chLast = 0;
    DWORD dwRead = 0;
    EXPECT_TRUE(SetFilePointerEx(hFile, Offset(nSize - 1), nullptr, FILE_BEGIN));
    EXPECT_TRUE(ReadFile(hFile, &chLast, 1, &dwRead, nullptr));
    CloseHandle(hFile);
    EXPECT_EQ(dwRead, 1u);
    EXPECT_EQ(chLast, 'Z');
}

// Either side of each 32-bit boundary: the low word all ones, the first size that needs the
// high word, and one whose low word alone looks like a small file.
INSTANTIATE_TEST_SUITE_P(AroundFourGiB, LargeFile,
                         ::testing::Values(0xFFFFFFFFull, 0x100000000ull, 0x100000003ull,
                                           0x280000000ull));

} // namespace
