// Checks the block scan against the character-by-character scan on arbitrary input. The first
// four bytes choose the lengths of the find and the replacement, the code page they are typed
// in, the block size and the largest read; then come the find, the replacement and the file.
#include "tests/replace/ReferenceScan.h"
#include "tests/replace/ScanHarness.h"
#include "tests/replace/TestCodePages.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace
{
// The whole rewrite under the encoding rules, in a code page that knows the strings' characters.
void CheckEncodings(std::string_view input, std::string_view find, std::string_view replace,
                    TestCodePage codePage, ScanShape shape)
{
    TextForms forms;
    try
    {
        forms = TestTextForms(find, replace, codePage);
    }
    catch (const std::invalid_argument&)
    {
        return;
    }
    if (FastRewriteIn(input, forms, shape).strOutput != ReferenceRewriteIn(input, forms))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 4)
        return 0;
    const size_t nFind = 1 + pData[0] % 16;
    const size_t nReplace = pData[1] % 8;
    const unsigned nCodePage = pData[1] / 8 % 3;
    const ScanShape shape{1 + size_t{pData[2]} % 32, 1 + size_t{pData[3]} % 64};
    const std::string_view rest(reinterpret_cast<const char*>(pData) + 4, nSize - 4);
    if (rest.size() < nFind + nReplace)
        return 0;
    const std::string_view find = rest.substr(0, nFind);
    const std::string_view replace = rest.substr(nFind, nReplace);
    const std::string_view input = rest.substr(nFind + nReplace);

    if (FastReplace(input, find, replace, shape, false).strOutput !=
        ReferenceReplace(input, find, replace))
        __builtin_trap();
    if (FastRewrite(input, find, replace, shape) != ReferenceRewrite(input, find, replace))
        __builtin_trap();
    if (nCodePage != 0)
        CheckEncodings(input, find, replace,
                       nCodePage == 1 ? TestCodePage::Windows1252 : TestCodePage::Japanese932,
                       shape);
    return 0;
}
