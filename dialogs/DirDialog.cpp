#include "dialogs/DirDialog.h"

#include "files/CodePagePath.h"
#include "files/PathText.h"
#include "platform/CWnd.h"
#include "platform/ComApartment.h"

#include <shlobj.h>

#include <memory>

namespace
{
void ReleaseInterface(IUnknown* pUnknown)
{
    pUnknown->Release();
}

using DesktopFolderPtr = std::unique_ptr<IShellFolder, void (*)(IUnknown*)>;
using MallocPtr = std::unique_ptr<IMalloc, void (*)(IUnknown*)>;

// The root is parsed as the shell would parse a typed path. FALSE when the text names no
// folder; a desktop folder that cannot be had leaves *ppidl null, and the browse then
// starts at the desktop.
BOOL ParseRootFolder(const char* pszRoot, LPITEMIDLIST* ppidl)
{
    *ppidl = nullptr;
    IShellFolder* pRawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pRawDesktop)) || !pRawDesktop)
        return TRUE;
    const DesktopFolderPtr pDesktop(pRawDesktop, ReleaseInterface);

    // A text too long for the wide buffer cannot be converted whole: parsing a cut-off
    // path could root the tree at some other folder, so it counts as unparsable.
    WCHAR wszRoot[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, pszRoot, -1, wszRoot, MAX_PATH) == 0)
        return FALSE;

    LPITEMIDLIST pidl = nullptr;
    if (FAILED(pDesktop->ParseDisplayName(nullptr, nullptr, wszRoot, nullptr, &pidl, nullptr)))
        return FALSE;
    *ppidl = pidl;
    return TRUE;
}

// Whether the path leads back to the item: parsed, it gives an item the desktop folder
// holds equal to it.
bool NamesItem(const WCHAR* pwszPath, LPCITEMIDLIST pidl)
{
    IShellFolder* pRawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pRawDesktop)) || !pRawDesktop)
        return false;
    const DesktopFolderPtr pDesktop(pRawDesktop, ReleaseInterface);
    LPITEMIDLIST pidlParsed = nullptr;
    if (FAILED(pDesktop->ParseDisplayName(nullptr, nullptr, const_cast<WCHAR*>(pwszPath), nullptr,
                                          &pidlParsed, nullptr)))
        return false;
    const HRESULT hr = pDesktop->CompareIDs(0, pidl, pidlParsed);
    CoTaskMemFree(pidlParsed);
    return SUCCEEDED(hr) && HRESULT_CODE(hr) == 0;
}

// The item's file-system path as the ANSI calls open it: a folder whose name the code page
// cannot spell is given by its short name, so that the search can walk it. The shell gives
// no more than MAX_PATH - 1 characters, and Wine cuts a longer path there without failing:
// the cut path names another folder, or none. A path of that length counts only when it
// leads back to the item.
CString PathOfItem(LPCITEMIDLIST pidl)
{
    WCHAR wszPath[MAX_PATH];
    if (!SHGetPathFromIDListW(pidl, wszPath))
        return CString();
    if (wcslen(wszPath) == MAX_PATH - 1 && !NamesItem(wszPath, pidl))
        return CString();
    return CodePagePath(wszPath);
}
} // namespace

CDirDialog::CDirDialog() : m_bStatusLine(false) {}

CDirDialog::~CDirDialog() = default;

BOOL CDirDialog::PickFolder(CWnd* pOwner)
{
    NormaliseStartFolder();

    // The shell's browse window requires COM in the apartment model on the calling thread.
    const CComApartment comApartment;

    IMalloc* pRawMalloc = nullptr;
    if (SHGetMalloc(&pRawMalloc) != S_OK)
        return FALSE;
    const MallocPtr pMalloc(pRawMalloc, ReleaseInterface);
    const auto freeIdList = [&pMalloc](ITEMIDLIST* pidl) { pMalloc->Free(pidl); };
    using IdListPtr = std::unique_ptr<ITEMIDLIST, decltype(freeIdList)>;

    IdListPtr pidlRoot(nullptr, freeIdList);
    if (!m_strRootFolder.IsEmpty())
    {
        LPITEMIDLIST pidl = nullptr;
        if (!ParseRootFolder(m_strRootFolder, &pidl))
            return FALSE;
        pidlRoot.reset(pidl);
    }

    char szDisplayName[MAX_PATH];
    BROWSEINFOA browseInfo = {};
    browseInfo.hwndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    browseInfo.pidlRoot = pidlRoot.get();
    browseInfo.pszDisplayName = szDisplayName;
    browseInfo.lpszTitle = m_strPrompt.IsEmpty() ? "Open" : static_cast<const char*>(m_strPrompt);
    browseInfo.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
    if (m_bStatusLine)
        browseInfo.ulFlags |= BIF_STATUSTEXT;
    browseInfo.lpfn = BrowseNotifyProc;
    browseInfo.lParam = reinterpret_cast<LPARAM>(this);

    // A cancelled browse or an item without a path leaves the result empty.
    const IdListPtr pidlChosen(SHBrowseForFolderA(&browseInfo), freeIdList);
    m_strChosenPath = pidlChosen ? PathOfItem(pidlChosen.get()) : CString();
    return !m_strChosenPath.IsEmpty();
}

BOOL CDirDialog::IsFolderAcceptable(const char* /*pszPath*/, CString& /*strStatus*/)
{
    return TRUE;
}

// Only one backslash goes, so that a typed C:\ reaches the shell as C: and a path that
// ends in a forward slash reaches it as typed.
void CDirDialog::NormaliseStartFolder()
{
    m_strStartFolder.TrimRight();
    if (EndsInBackslash(m_strStartFolder))
        m_strStartFolder = m_strStartFolder.Left(m_strStartFolder.GetLength() - 1);
}

int CALLBACK CDirDialog::BrowseNotifyProc(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData)
{
    CDirDialog* pThis = reinterpret_cast<CDirDialog*>(lpData);
    try
    {
        if (uMsg == BFFM_INITIALIZED)
            pThis->OnInitialized(hWnd);
        else if (uMsg == BFFM_SELCHANGED)
            pThis->OnSelectionChanged(hWnd, reinterpret_cast<LPCITEMIDLIST>(lParam));
    }
    catch (...)
    {
        // Nothing may unwind through the shell's frames. A selection whose hook failed
        // was not judged acceptable, so OK stays off for it.
        if (uMsg == BFFM_SELCHANGED)
            SendMessageA(hWnd, BFFM_ENABLEOK, 0, FALSE);
    }
    return 0;
}

void CDirDialog::OnInitialized(HWND hWnd)
{
    if (!m_strStartFolder.IsEmpty())
        SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE,
                     reinterpret_cast<LPARAM>(static_cast<const char*>(m_strStartFolder)));
    if (!m_strCaption.IsEmpty())
        SetWindowTextA(hWnd, m_strCaption);
}

void CDirDialog::OnSelectionChanged(HWND hWnd, LPCITEMIDLIST pidl)
{
    CString strStatus;
    const BOOL bAcceptable = IsFolderAcceptable(PathOfItem(pidl), strStatus);
    if (m_bStatusLine)
        SendMessageA(hWnd, BFFM_SETSTATUSTEXTA, 0,
                     reinterpret_cast<LPARAM>(static_cast<const char*>(strStatus)));
    SendMessageA(hWnd, BFFM_ENABLEOK, 0, bAcceptable);
}
