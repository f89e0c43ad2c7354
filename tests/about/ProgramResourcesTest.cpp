/*
 * Reads built programs back from disk and checks their version block, manifest and About box
 * resources against fixed values. main fills g_programs from the command line before it runs the
 * tests, and each test loops over that list. The PE header is read as plain bytes, resources come
 * through a module mapped as data, and the manifest's effect is asked of an activation context.
 * That last step is kept to programs built for the same machine as this test. A program missing
 * from disk is left out of the list, and main's exit code tells of it.
 */
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The built programs whose resources are read back, named on the command line.
static std::vector<std::string> g_programs;

namespace
{
// The machine field of the program's PE header.
WORD MachineOf(const std::string& strPath)
{
    // Text mode would turn CR LF pairs into LF and shift the bytes of the headers.
    std::ifstream file(strPath, std::ios::binary);
    IMAGE_DOS_HEADER dos = {};
    file.read(reinterpret_cast<char*>(&dos), sizeof dos);
    DWORD nSignature = 0;
    IMAGE_FILE_HEADER header = {};
    // e_lfanew is the offset of the PE signature, and the file header follows straight after it.
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&nSignature), sizeof nSignature);
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    // Once a read fails, the later seek and reads do nothing, so this one test covers a file that
    // did not open, one that is too short and one with a wrong signature.
    if (!file || dos.e_magic != IMAGE_DOS_SIGNATURE || nSignature != IMAGE_NT_SIGNATURE)
        return IMAGE_FILE_MACHINE_UNKNOWN;
    return header.Machine;
}

// The spelling that a manifest uses in processorArchitecture.
std::string ManifestArchitectureFor(WORD nMachine)
{
    switch (nMachine)
    {
    case IMAGE_FILE_MACHINE_I386:
        return "x86";
    case IMAGE_FILE_MACHINE_AMD64:
        return "amd64";
    default:
        // Matches no architecture name, so the comparison with the manifest fails with a text that
        // tells why.
        return "(unknown machine)";
    }
}

// The program's resources, mapped as data: nothing of it runs, whatever its architecture.
class ProgramImage
{
public:
    // A failed load leaves the module null.
    explicit ProgramImage(const std::string& strPath)
        : m_hModule(::LoadLibraryExA(strPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~ProgramImage()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    // A copy would free the same module a second time.
    ProgramImage(const ProgramImage&) = delete;
    ProgramImage& operator=(const ProgramImage&) = delete;

    HMODULE Module() const { return m_hModule; }

    bool HasResource(LPCSTR pszType, LPCSTR pszName, WORD nLanguage) const
    {
        return ::FindResourceExA(m_hModule, pszType, pszName, nLanguage) != nullptr;
    }

    // Gives the bytes as a copy, which outlives the module, or an empty string where the resource
    // is not found.
    std::string Resource(LPCSTR pszType, LPCSTR pszName) const
    {
        // FindResourceA takes the name before the type, the other way round from FindResourceExA.
        const HRSRC hInfo = ::FindResourceA(m_hModule, pszName, pszType);
        const HGLOBAL hData = hInfo != nullptr ? ::LoadResource(m_hModule, hInfo) : nullptr;
        const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
        if (pData == nullptr)
            return {};
        // Resource data need not end in a zero, so the length comes from SizeofResource.
        return std::string(static_cast<const char*>(pData), ::SizeofResource(m_hModule, hInfo));
    }

private:
    HMODULE m_hModule;
};

class VersionBlock
{
public:
    // Either call failing leaves m_data empty, so IsEmpty answers for both.
    explicit VersionBlock(const std::string& strPath)
    {
        DWORD nHandle = 0;
        const DWORD nSize = ::GetFileVersionInfoSizeA(strPath.c_str(), &nHandle);
        m_data.resize(nSize);
        if (nSize == 0 || !::GetFileVersionInfoA(strPath.c_str(), 0, nSize, m_data.data()))
            m_data.clear();
    }

    bool IsEmpty() const { return m_data.empty(); }

    // The result points into m_data and lives no longer than this object; it is null where the
    // block has no such entry. The length counts bytes for binary values but characters for
    // strings.
    const void* Value(const std::string& strSubBlock, UINT* pnLength = nullptr) const
    {
        void* pValue = nullptr;
        UINT nLength = 0;
        if (!::VerQueryValueA(m_data.data(), strSubBlock.c_str(), &pValue, &nLength))
            return nullptr;
        if (pnLength != nullptr)
            *pnLength = nLength;
        return pValue;
    }

    // The table's name is the language 0409 followed by the code page 04B0, which is 1200 in
    // decimal: the same pair that the test expects under Translation. Strings filed under another
    // pair come back null.
    const char* String(const char* pszName) const
    {
        return static_cast<const char*>(
            Value(std::string("\\StringFileInfo\\040904B0\\") + pszName));
    }

private:
    std::vector<char> m_data;
};

// The value of attribute strName in the first element named strElement after nFrom.
std::string Attribute(const std::string& strXml, const std::string& strElement,
                      const std::string& strName, std::size_t nFrom = 0)
{
    // A search of the text, not an XML parse: it needs one space before the attribute and double
    // quotes around its value. A name found beyond the tag's closing '>' belongs to a later
    // element and counts as missing.
    const std::size_t nElement = strXml.find("<" + strElement, nFrom);
    const std::size_t nEnd = strXml.find('>', nElement);
    const std::size_t nName = strXml.find(" " + strName + "=\"", nElement);
    if (nElement == std::string::npos || nName == std::string::npos || nName > nEnd)
        return "(missing)";
    // The 3 stands for the space, the '=' and the opening quote: for "type" the match is 4 + 3 = 7
    // characters long, and the value starts right after it.
    const std::size_t nValue = nName + strName.size() + 3;
    return strXml.substr(nValue, strXml.find('"', nValue) - nValue);
}

std::size_t Occurrences(const std::string& strText, const std::string& strPart)
{
    std::size_t nCount = 0;
    // Goes on one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t n = strText.find(strPart); n != std::string::npos;
         n = strText.find(strPart, n + 1))
        ++nCount;
    return nCount;
}

// An activation context built from the program's own manifest, as the loader builds it
// when the program starts.
class CProgramActivationContext
{
public:
    explicit CProgramActivationContext(const std::string& strPath)
    {
        ACTCTXA context = {};
        context.cbSize = sizeof context;
        // Without this flag lpResourceName is not looked at.
        context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = strPath.c_str();
        context.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
        m_hContext = ::CreateActCtxA(&context);
    }
    ~CProgramActivationContext()
    {
        // CreateActCtxA reports failure with INVALID_HANDLE_VALUE, not null.
        if (m_hContext != INVALID_HANDLE_VALUE)
            ::ReleaseActCtx(m_hContext);
    }
    CProgramActivationContext(const CProgramActivationContext&) = delete;
    CProgramActivationContext& operator=(const CProgramActivationContext&) = delete;

    // True when the manifest's dependency was resolved to a side-by-side assembly that supplies
    // comctl32.dll.
    bool RedirectsCommonControls() const
    {
        ULONG_PTR nCookie = 0;
        // The section search below looks in the thread's active context, so this one must be
        // active first; otherwise the test program's own would answer.
        if (m_hContext == INVALID_HANDLE_VALUE || !::ActivateActCtx(m_hContext, &nCookie))
            return false;
        ACTCTX_SECTION_KEYED_DATA data = {};
        data.cbSize = sizeof data;
        // Kept in a variable so that the context is deactivated before returning, whatever the
        // search found.
        const bool bRedirected =
            ::FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       "comctl32.dll", &data) != FALSE;
        ::DeactivateActCtx(0, nCookie);
        return bRedirected;
    }

    // ACTCTX_RUN_LEVEL_UNSPECIFIED where the manifest names none, or cannot be read.
    ACTCTX_REQUESTED_RUN_LEVEL RunLevel() const
    {
        ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION information = {};
        // The context is passed by handle here, so it need not be activated.
        if (m_hContext == INVALID_HANDLE_VALUE ||
            !::QueryActCtxW(0, m_hContext, nullptr, RunlevelInformationInActivationContext,
                            &information, sizeof information, nullptr))
            return ACTCTX_RUN_LEVEL_UNSPECIFIED;
        return information.RunLevel;
    }

private:
    HANDLE m_hContext;
};

bool IsThisProcessMachine(WORD nMachine)
{
    // _pgmptr is the path of the running test, whose header is read the same way as the programs'
    // own.
    return nMachine == MachineOf(std::string(_pgmptr));
}

// Sublanguage 1 shifted up ten bits plus language 9 gives 0x0409.
const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

TEST(ProgramResources, VersionBlockHasEveryFieldAndNoOther)
{
    for (const std::string& strProgram : g_programs)
    {
        SCOPED_TRACE(strProgram);
        const VersionBlock version(strProgram);
        // A failed ASSERT leaves the whole test, programs still to come included, while a failed
        // EXPECT goes on.
        ASSERT_FALSE(version.IsEmpty());
        ProgramImage image(strProgram);
        EXPECT_TRUE(image.HasResource(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO), kUsEnglish));

        const auto* pFixed = static_cast<const VS_FIXEDFILEINFO*>(version.Value("\\"));
        ASSERT_NE(pFixed, nullptr);
        EXPECT_EQ(pFixed->dwSignature, 0xFEEF04BDu);
        // Each half packs two numbers of sixteen bits: 0x00010000 is 1.0 and 0x00000001 is 0.1,
        // together the 1, 0, 0, 1 of the strings below.
        EXPECT_EQ(pFixed->dwFileVersionMS, 0x00010000u);
        EXPECT_EQ(pFixed->dwFileVersionLS, 0x00000001u);
        EXPECT_EQ(pFixed->dwProductVersionMS, 0x00010000u);
        EXPECT_EQ(pFixed->dwProductVersionLS, 0x00000001u);
        EXPECT_EQ(pFixed->dwFileFlagsMask, 0x3Fu);
        EXPECT_EQ(pFixed->dwFileFlags, 0u);
        EXPECT_EQ(pFixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
        EXPECT_EQ(pFixed->dwFileType, static_cast<DWORD>(VFT_APP));
        EXPECT_EQ(pFixed->dwFileSubtype, 0u);
        EXPECT_EQ(pFixed->dwFileDateMS, 0u);
        EXPECT_EQ(pFixed->dwFileDateLS, 0u);

        UINT nLength = 0;
        const auto* pTranslation =
            static_cast<const WORD*>(version.Value("\\VarFileInfo\\Translation", &nLength));
        ASSERT_NE(pTranslation, nullptr);
        // Four bytes are one pair of language and code page, so the block claims a single
        // translation.
        ASSERT_EQ(nLength, 2 * sizeof(WORD));
        EXPECT_EQ(pTranslation[0], 0x0409);
        EXPECT_EQ(pTranslation[1], 1200);

        const struct
        {
            const char* pszName;
            const char* pszValue;
        } strings[] = {
            {"FileDescription", "Tarvelo MFC Application"},
            {"FileVersion", "1, 0, 0, 1"},
            {"InternalName", "Tarvelo"},
            {"OriginalFilename", "Tarvelo.EXE"},
            {"ProductName", "Tarvelo Application"},
            {"ProductVersion", "1, 0, 0, 1"},
        };
        for (const auto& string : strings)
        {
            const char* pszValue = version.String(string.pszName);
            ASSERT_NE(pszValue, nullptr) << string.pszName;
            EXPECT_STREQ(pszValue, string.pszValue);
        }
        const char* pszCopyright = version.String("LegalCopyright");
        ASSERT_NE(pszCopyright, nullptr);
        // rfind from position 0 can match only at the very start, so the rest of the notice is
        // free to change.
        EXPECT_EQ(std::string(pszCopyright).rfind("Copyright", 0), 0u) << pszCopyright;
        // Null means that the field is absent, not that it is blank.
        EXPECT_EQ(version.String("CompanyName"), nullptr);
        EXPECT_EQ(version.String("Comments"), nullptr);
    }
}

TEST(ProgramResources, ManifestAsksForCommonControlsSixOfTheProgramsArchitecture)
{
    for (const std::string& strProgram : g_programs)
    {
        SCOPED_TRACE(strProgram);
        const ProgramImage image(strProgram);
        // With a null module the lookups would search the test program's own resources.
        ASSERT_NE(image.Module(), nullptr);
        const std::string strManifest =
            image.Resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID);
        ASSERT_FALSE(strManifest.empty());

        EXPECT_EQ(Occurrences(strManifest, "<dependency>"), 1u);
        EXPECT_EQ(Occurrences(strManifest, "<dependentAssembly>"), 1u);
        // The search starts at the dependency because a manifest can name the program itself in an
        // earlier assemblyIdentity. If there is no dependency, the position is npos and each
        // attribute reads "(missing)".
        const std::size_t nDependency = strManifest.find("<dependentAssembly>");
        const auto dependency = [&](const char* pszName) {
            return Attribute(strManifest, "assemblyIdentity", pszName, nDependency);
        };
        const WORD nMachine = MachineOf(strProgram);
        EXPECT_EQ(dependency("name"), "Microsoft.Windows.Common-Controls");
        EXPECT_EQ(dependency("version"), "6.0.0.0");
        EXPECT_EQ(dependency("type"), "win32");
        EXPECT_EQ(dependency("publicKeyToken"), "6595b64144ccf1df");
        EXPECT_EQ(dependency("processorArchitecture"), ManifestArchitectureFor(nMachine));

        // Only a program of this process's architecture can have its manifest resolved here.
        if (IsThisProcessMachine(nMachine))
        {
            // The temporary context lasts to the end of the statement, so it is released after the
            // question is answered.
            EXPECT_TRUE(CProgramActivationContext(strProgram).RedirectsCommonControls());
        }
    }
}

// A program whose manifest names no run level has its writes under Program Files and the
// Windows folder sent to a copy of the user's own where it runs without administrator rights:
// a file rewritten there would read as rewritten to this program alone.
TEST(ProgramResources, ManifestAsksToRunAsItsInvokerWithWritesWhereTheyAreAimed)
{
    for (const std::string& strProgram : g_programs)
    {
        if (IsThisProcessMachine(MachineOf(strProgram)))
        {
            // A manifest that names no level, or cannot be read, gives UNSPECIFIED and so fails
            // here.
            EXPECT_EQ(CProgramActivationContext(strProgram).RunLevel(), ACTCTX_RUN_LEVEL_AS_INVOKER)
                << strProgram;
        }
    }
}

// IDS_ABOUTBOX is 101, and 101 / 16 + 1 makes 7, the block with ids 96 to 111. LoadStringA takes
// no language, so the language is checked on the block.
TEST(ProgramResources, AboutItemTextIsUsEnglish)
{
    for (const std::string& strProgram : g_programs)
    {
        SCOPED_TRACE(strProgram);
        const ProgramImage image(strProgram);
        ASSERT_NE(image.Module(), nullptr);
        // Strings are stored in blocks of sixteen, block n holding ids 16(n-1) to 16n-1.
        EXPECT_TRUE(
            image.HasResource(RT_STRING, MAKEINTRESOURCEA(IDS_ABOUTBOX / 16 + 1), kUsEnglish));
        char szText[64] = "";
        EXPECT_GT(::LoadStringA(image.Module(), IDS_ABOUTBOX, szText, sizeof szText), 0);
        EXPECT_STREQ(szText, "&About Tarvelo...");
        EXPECT_TRUE(image.HasResource(RT_DIALOG, MAKEINTRESOURCEA(IDD_ABOUTBOX), kUsEnglish));
    }
}
} // namespace

// Arguments: the programs to read. A program that has not been built is reported and the
// run ends as skipped (exit code 77) unless a check failed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool bMissing = false;
    // InitGoogleTest has already taken its own flags out of argv, so what follows the program's
    // name is paths.
    for (int i = 1; i < argc; ++i)
    {
        if (::GetFileAttributesA(argv[i]) != INVALID_FILE_ATTRIBUTES)
            g_programs.emplace_back(argv[i]);
        else
        {
            std::printf("not built, not checked: %s\n", argv[i]);
            bMissing = true;
        }
    }
    const int nResult = RUN_ALL_TESTS();
    // A failed check outranks a missing program: with one missing, a result of 1 stays 1 and a
    // result of 0 becomes 77.
    return nResult == 0 && bMissing ? 77 : nResult;
}
