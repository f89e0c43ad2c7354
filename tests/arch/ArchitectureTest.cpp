// The suite that runs a build must run that build's machine code: the i686 suite proves the
// emulated route only if its programs really are PE32 images running as 32-bit processes
// inside the 64-bit prefix.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstddef>
#include <cstdint>

namespace
{

// The layout of the directory-listing record is fixed by the Windows ABI and is the same on
// both machines; a packing pragma or a wrong header would shift every field after the sizes.
static_assert(offsetof(WIN32_FIND_DATAA, dwFileAttributes) == 0, "attributes first");
static_assert(offsetof(WIN32_FIND_DATAA, ftCreationTime) == 4, "times are 4-byte aligned");
static_assert(offsetof(WIN32_FIND_DATAA, ftLastWriteTime) == 20, "three times in a row");
static_assert(offsetof(WIN32_FIND_DATAA, nFileSizeHigh) == 28, "high half of the size first");
static_assert(offsetof(WIN32_FIND_DATAA, nFileSizeLow) == 32, "low half after it");
static_assert(offsetof(WIN32_FIND_DATAA, cFileName) == 44, "name after two reserved words");
static_assert(offsetof(WIN32_FIND_DATAA, cAlternateFileName) == 44 + MAX_PATH, "8.3 name");
static_assert(sizeof(WIN32_FIND_DATAA) == 320, "no padding at the end");
static_assert(sizeof(FILETIME) == 8 && alignof(FILETIME) == 4, "FILETIME is two DWORDs");

const IMAGE_NT_HEADERS* OwnImageHeaders()
{
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
}

TEST(Architecture, ImageIsBuiltForTheConfiguredMachine)
{
    const IMAGE_NT_HEADERS* headers = OwnImageHeaders();
    ASSERT_EQ(headers->Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(headers->FileHeader.Machine, TARVELO_IMAGE_MACHINE);
}

// Under the 64-bit prefix a 32-bit image runs as a WoW64 process; a 64-bit one does not.
TEST(Architecture, ThirtyTwoBitImageRunsUnderWow64)
{
    BOOL bWow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &bWow64));
    EXPECT_EQ(bWow64 != FALSE, sizeof(void*) == 4);
}

// A 32-bit program keeps all 4 GB of addresses that 64-bit Windows gives it, so that a search
// of millions of files does not run out at 2 GB: the image says so, and memory is handed out
// above 2 GB.
TEST(Architecture, ThirtyTwoBitImageUsesTheWholeAddressSpace)
{
    if (sizeof(void*) != 4)
        return;
    EXPECT_NE(OwnImageHeaders()->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, 0);
    void* pHigh = VirtualAlloc(nullptr, 1 << 16, MEM_RESERVE | MEM_TOP_DOWN, PAGE_NOACCESS);
    ASSERT_NE(pHigh, nullptr);
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(pHigh), 0x80000000u);
    VirtualFree(pHigh, 0, MEM_RELEASE);
}

} // namespace
