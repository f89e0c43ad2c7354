#include "dialogs/OstrelDlg.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/DirDialog.h"
#include "dialogs/IconPlacement.h"
#include "dialogs/ListViewTwin.h"
#include "dialogs/OnePressButton.h"
#include "dialogs/RowSweep.h"
#include "dialogs/TypedText.h"
#include "files/CodePagePath.h"
#include "files/PathText.h"
#include "platform/CPaintDC.h"
#include "resources/resource.h"

COstrelDlg::COstrelDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent),
      m_hIcon(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)))
{
}

COstrelDlg::~COstrelDlg() = default;

const MessageMap* COstrelDlg::GetMessageMap() const
{
    static constexpr MessageMapEntry entries[] = {
        OnMessage<WM_ACTIVATE, &COstrelDlg::OnActivate>(),
        OnMessage<WM_SYSCOMMAND, &COstrelDlg::OnSysCommand>(),
        OnMessage<WM_PAINT, &COstrelDlg::OnPaint>(),
        OnMessage<WM_QUERYDRAGICON, &COstrelDlg::OnQueryDragIcon>(),
        OnCommand<&COstrelDlg::OnBrowse>(IDC_BROWSE),
        OnCommand<&COstrelDlg::OnReplace>(IDC_REPLACE),
        OnCommand<&COstrelDlg::OnCancelSearch>(IDC_CANCEL_SEARCH),
        OnCommand<&COstrelDlg::OnSearch>(IDC_SEARCH),
        OnCommand<&COstrelDlg::OnCancelReplace>(IDC_CANCEL_REPLACE),
        OnMessage<WM_SEARCH_DONE, &COstrelDlg::OnSearchDone>(),
        OnMessage<WM_REPLACE_DONE, &COstrelDlg::OnReplaceDone>(),
    };
    static const MessageMap map = MakeMessageMap(CDialog::GetMessageMap(), entries);
    return &map;
}

void COstrelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIVIDER, m_wndDivider);
    DDX_Control(pDX, IDC_CANCEL_REPLACE, m_btnCancelReplace);
    DDX_Control(pDX, IDC_FILES_FOUND, m_stcFilesFound);
    DDX_Control(pDX, IDC_STATUS, m_stcStatus);
    DDX_Control(pDX, IDC_SEARCH, m_btnSearch);
    DDX_Control(pDX, IDC_CANCEL_SEARCH, m_btnCancelSearch);
    DDX_Control(pDX, IDC_REPLACE_WITH, m_edtReplace);
    DDX_Control(pDX, IDC_FIND, m_edtFind);
    DDX_Control(pDX, IDC_REPLACE, m_btnReplace);
    DDX_Control(pDX, IDC_SUBDIRS, m_chkSubdirs);
    DDX_Control(pDX, IDC_FILE_LIST, m_lstFiles);
    DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_MASKS, m_edtMasks);
    DDX_Control(pDX, IDC_DIRECTORY, m_edtDirectory);
}

BOOL COstrelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu sysMenu = GetSystemMenu(FALSE);
    if (sysMenu.m_hMenu != nullptr)
    {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty())
        {
            sysMenu.AppendMenu(MF_SEPARATOR);
            sysMenu.AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_edtMasks.SetWindowText("*.*");
    // An edit box keeps no more than 30,000 characters of what is typed or pasted (32,767 on
    // Windows), and cuts a longer paste short without a word: the last mask would be lost, and
    // the pass would search for the find's beginning and write the replacement's.
    for (CEdit* pBox : {&m_edtMasks, &m_edtFind, &m_edtReplace})
        pBox->SetLimitText(0);
    m_chkSubdirs.SetCheck(BST_CHECKED);
    m_lstFiles.InsertColumn(0, "Filename", LVCFMT_LEFT, 530);
    // A pass over a few files ends between the two presses of a double click, or the repeats of
    // a held Enter, and a second pass would apply a replacement that holds the string to find
    // once more. The focus goes to the running worker's cancel button and back, so the held
    // key reaches all four.
    for (CButton* pCommand : {&m_btnSearch, &m_btnCancelSearch, &m_btnReplace, &m_btnCancelReplace})
        GiveOneCommandPerPress(*pCommand);
    PutLabelsBeforeTheirBoxes();
    CollapseToDivider();
    // FALSE: no control gets the keyboard focus from the dialog manager.
    return FALSE;
}

// A label's mnemonic gives the focus to the first control after it in z-order that takes the
// focus, so each label stands just before its box: the mnemonic leads into the box, where the
// letters typed next are text and never a button's mnemonic ("c" would close the dialog). The
// template lists the labels after every button; no label is a tab stop, so the tab order stays.
void COstrelDlg::PutLabelsBeforeTheirBoxes()
{
    // The labels follow "&Close dialog" in the template, in the order of their boxes.
    HWND hLabel = ::GetWindow(::GetDlgItem(m_hWnd, IDCANCEL), GW_HWNDNEXT);
    for (const CEdit* pBox : {&m_edtDirectory, &m_edtMasks, &m_edtFind, &m_edtReplace})
    {
        if (hLabel == nullptr)
            return;
        const HWND hNextLabel = ::GetWindow(hLabel, GW_HWNDNEXT);
        const HWND hBeforeBox = ::GetWindow(pBox->m_hWnd, GW_HWNDPREV);
        // Where the system refuses, the label keeps its place and its mnemonic its old target.
        ::SetWindowPos(hLabel, hBeforeBox != nullptr ? hBeforeBox : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A label starts a group, and the arrow keys move the focus within a group: its box
        // starts the next, so that the arrows never leave the focus on a label, unseen.
        ::SetWindowLongPtrA(pBox->m_hWnd, GWL_STYLE,
                            ::GetWindowLongPtrA(pBox->m_hWnd, GWL_STYLE) | WS_GROUP);
        hLabel = hNextLabel;
    }
}

void COstrelDlg::CollapseToDivider()
{
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    m_nFullHeight = rcWindow.bottom - rcWindow.top;
    RECT rcDivider;
    m_wndDivider.GetWindowRect(&rcDivider);
    RECT rcCollapsed;
    ::SetRect(&rcCollapsed, rcWindow.left, rcWindow.top, rcWindow.right, rcDivider.bottom);
    MoveWindow(rcCollapsed, TRUE);
    m_bExpanded = false;
    EnableLowerControls(false);
}

// One way: whatever m_bExpanded was, the dialog ends at its full height with the lower
// controls enabled, and a repeated search leaves it so.
void COstrelDlg::ExpandDialog()
{
    RECT rcWindow;
    GetWindowRect(&rcWindow);
    m_bExpanded = false;
    RECT rcExpanded;
    ::SetRect(&rcExpanded, rcWindow.left, rcWindow.top, rcWindow.right,
              rcWindow.top + m_nFullHeight);
    MoveWindow(rcExpanded, TRUE);
    m_bExpanded = !m_bExpanded;
    EnableLowerControls(m_bExpanded);
}

// The lower area is everything from the divider on in z-order, so a control added after
// the divider in the template follows it without being named here.
void COstrelDlg::EnableLowerControls(bool bEnable)
{
    for (HWND hChild = ::GetDlgItem(m_hWnd, IDC_DIVIDER); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::EnableWindow(hChild, bEnable ? TRUE : FALSE);
}

// Back in the dialog, the dialog manager focuses again the control that had the focus when
// it was left. A worker that ended meanwhile may have disabled that button, and the focus
// would then fall to the first tab stop; it goes to the button that took over instead.
void COstrelDlg::OnActivate(UINT nState, BOOL bMinimized, HWND /*hwndOther*/)
{
    if (nState == WA_INACTIVE)
    {
        const HWND hFocus = ::GetFocus();
        m_hwndFocusWhenLeft = ::IsChild(m_hWnd, hFocus) ? hFocus : nullptr;
    }
    else if (!bMinimized && m_hwndFocusWhenLeft != nullptr &&
             !::IsWindowEnabled(m_hwndFocusWhenLeft))
    {
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_pButtonTakingOver->m_hWnd), TRUE);
        return;
    }
    DeclineMessage();
}

// The system keeps the four low bits of a system command for its own use. Moving,
// minimising, closing and the rest are left to the system.
void COstrelDlg::OnSysCommand(UINT nID, LPARAM)
{
    if ((nID & 0xFFF0) != IDM_ABOUTBOX)
    {
        DeclineMessage();
        return;
    }
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void COstrelDlg::OnPaint()
{
    if (!IsIconic())
    {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rcClient;
    GetClientRect(&rcClient);
    const int x = CenteredIconOffset(rcClient.right - rcClient.left, cxIcon);
    const int y = CenteredIconOffset(rcClient.bottom - rcClient.top, cyIcon);
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

HCURSOR COstrelDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void COstrelDlg::OnBrowse()
{
    CDirDialog dlgDirectory;
    dlgDirectory.m_strPrompt = "Select a directory where you want to begin the search";
    dlgDirectory.m_strStartFolder = CodePagePath(TypedPath(m_edtDirectory).c_str());
    dlgDirectory.m_strCaption = "Select Directory";
    if (!dlgDirectory.PickFolder(this))
        return;

    // Read back: the box's own text is what a search starts from.
    m_edtDirectory.SetWindowText(dlgDirectory.m_strChosenPath);
    CString strDirectory;
    m_edtDirectory.GetWindowText(strDirectory);
    const int nChosenLength = strDirectory.GetLength();
    AppendMissingBackslash(strDirectory);
    if (strDirectory.GetLength() != nChosenLength)
        m_edtDirectory.SetWindowText(strDirectory);
}

// The dialog has no OK button. IDOK still comes when Enter is pressed with no default button
// (another program can clear it with DM_SETDEFID) or from another program: the dialog stays,
// since ending it without OnCancel would destroy what a running worker is using.
void COstrelDlg::OnOK() {}

void COstrelDlg::OnCancel()
{
    if (m_pSearchThread != nullptr)
        m_nCancelSearch = 1;
    WaitAndDeleteWorker(m_pSearchThread);
    if (m_pReplaceThread != nullptr)
        m_bCancelReplace = true;
    WaitAndDeleteWorker(m_pReplaceThread);
    // The dialog's end would otherwise destroy the rows with the list, which takes Wine's
    // list view minutes for a million.
    SetAsideShownRows();
    CDialog::OnCancel();
}

// Starts a new worker in place of the previous one, whose thread has posted its completion
// already so that only its last steps remain. The thread object outlives its thread and is
// the dialog's to delete. False when the system gives no running thread; nothing is left of
// the attempt then.
bool COstrelDlg::StartWorker(CWinThread*& pThread, AFX_THREADPROC pfnThreadProc)
{
    WaitAndDeleteWorker(pThread);
    // Suspended until it can no longer delete itself on its end.
    pThread =
        AfxBeginThread(pfnThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr);
    if (pThread == nullptr)
        return false;
    pThread->m_bAutoDelete = FALSE;
    if (pThread->ResumeThread() != static_cast<DWORD>(-1))
        return true;
    // A thread that was never resumed runs none of the object's code, whether or not the
    // system can end it.
    ::TerminateThread(pThread->m_hThread, 0);
    delete pThread;
    pThread = nullptr;
    return false;
}

// Waits without a time-out for a worker's thread to end and deletes its thread object; the
// object outlives its thread, so an ended worker's handle is already signalled.
void COstrelDlg::WaitAndDeleteWorker(CWinThread*& pThread)
{
    if (pThread == nullptr)
        return;
    ::WaitForSingleObject(pThread->m_hThread, INFINITE);
    delete pThread;
    pThread = nullptr;
}

void COstrelDlg::OnSearch()
{
    // Search stays disabled while a worker runs, but Enter on the focused button still sends
    // the command: the running worker's inputs, list and thread object must stay untouched.
    if (m_activity != Activity::Idle)
        return;

    std::wstring directory = TypedPath(m_edtDirectory);
    if (!directory.empty() && directory.back() != L'\\')
        directory += L'\\';
    m_strDirectory = CodePageSpelling(directory);
    m_strMasks = TypedMasks(m_edtMasks);
    m_nIncludeSubdirs = m_chkSubdirs.GetCheck();
    m_search =
        SearchJob{directory,        m_strDirectory, m_strMasks, m_nIncludeSubdirs == BST_CHECKED,
                  &m_nCancelSearch, &m_arrFiles};
    // The worker fills an empty m_arrFiles; the shown records go once their rows are set aside.
    CFileInfoArray arrShownFiles;
    arrShownFiles.Swap(m_arrFiles);
    m_nCancelSearch = 0;
    // When no thread can be had, the dialog keeps the earlier result as if the command had
    // not come.
    if (!StartWorker(m_pSearchThread, SearchThreadProc))
    {
        m_arrFiles.Swap(arrShownFiles);
        return;
    }

    SetActivity(Activity::Searching);
    m_stcFilesFound.SetWindowText("Files found (0)");
    ExpandDialog();
    m_stcStatus.SetWindowText("Searching...");
    SetAsideShownRows();
}

UINT SearchThreadProc(LPVOID pParam)
{
    if (pParam == nullptr)
        return static_cast<UINT>(-1);
    auto* pDlg = static_cast<COstrelDlg*>(pParam);
    RunSearch(pDlg->CurrentSearch());
    pDlg->PostCompletion(WM_SEARCH_DONE);
    return 0;
}

const SearchJob& COstrelDlg::CurrentSearch() const
{
    return m_search;
}

// The flag of the completion's kind tells the dialog's handler that the message is one.
void COstrelDlg::PostCompletion(UINT nMessage)
{
    std::atomic<bool>& bPosted =
        nMessage == WM_SEARCH_DONE ? m_bSearchDonePosted : m_bReplaceDonePosted;
    bPosted = true;
    PostMessage(nMessage, 0, 0);
}

void COstrelDlg::OnCancelSearch()
{
    m_nCancelSearch = 1;
}

LRESULT COstrelDlg::OnSearchDone(WPARAM wParam, LPARAM lParam)
{
    if (!TakeIfPostedByWorker(m_bSearchDonePosted, wParam, lParam))
    {
        DeclineMessage();
        return 0;
    }
    if (m_nCancelSearch == 1)
        DiscardFoundFiles();
    SetActivity(Activity::Idle);
    m_stcStatus.SetWindowText("Ready");
    if (m_nCancelSearch == 1)
    {
        m_stcFilesFound.SetWindowText("Files found (0)");
        return 0;
    }

    const int nFiles = static_cast<int>(m_arrFiles.GetSize());
    CString strFilesFound;
    strFilesFound.Format("Files found (%d)", nFiles);
    m_stcFilesFound.SetWindowText(strFilesFound);
    m_stcStatus.SetWindowText("Filling list view...");
    FillFileList(nFiles);
    m_stcStatus.SetWindowText("Ready");
    return 0;
}

// A message with a completion's number is one only when the worker of that kind has posted
// it: any other, such as a DM_SETDEFID from another program, is the dialog manager's.
bool COstrelDlg::TakeIfPostedByWorker(std::atomic<bool>& bPosted, WPARAM wParam, LPARAM lParam)
{
    return wParam == 0 && lParam == 0 && bPosted.exchange(false);
}

// The one place that sets the command buttons. A button that is disabled while it has the
// keyboard focus hands the focus to the one the user needs next: the running worker's
// cancel button, or once a worker has ended, the command that started it.
void COstrelDlg::SetActivity(Activity activity)
{
    const Activity previous = m_activity;
    m_activity = activity;
    const bool bIdle = activity == Activity::Idle;
    const bool bCanReplace = bIdle && !m_arrFiles.IsEmpty();
    m_pButtonTakingOver = activity == Activity::Searching                  ? &m_btnCancelSearch
                          : activity == Activity::Replacing                ? &m_btnCancelReplace
                          : previous == Activity::Replacing && bCanReplace ? &m_btnReplace
                                                                           : &m_btnSearch;
    m_pButtonTakingOver->EnableWindow(TRUE);
    EnableButton(m_btnSearch, bIdle);
    EnableButton(m_btnReplace, bCanReplace);
    EnableButton(m_btnCancelSearch, activity == Activity::Searching);
    EnableButton(m_btnCancelReplace, activity == Activity::Replacing);
}

// A disabled window loses the keyboard focus, and a dialog without a focused control turns
// keys into system keys: Escape, Enter and Tab would do nothing until the next click.
void COstrelDlg::EnableButton(CButton& btn, bool bEnable)
{
    if (!bEnable && ::GetFocus() == btn.m_hWnd)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_pButtonTakingOver->m_hWnd), TRUE);
    btn.EnableWindow(bEnable ? TRUE : FALSE);
}

// Rows go before the records they point to.
void COstrelDlg::DiscardFoundFiles()
{
    SetAsideShownRows();
    m_arrFiles.SetSize(0, -1);
}

// The rows leave the dialog at once and go a slice at a time between messages, since Wine's
// list view takes time in their square to remove them; an empty twin takes their list's place.
// Set aside, their pointers into the records are never read again. Where the system refuses
// the twin or the sweep, the rows are removed here and now.
void COstrelDlg::SetAsideShownRows()
{
    if (m_lstFiles.GetItemCount() == 0)
        return;
    const HWND hShown = m_lstFiles.m_hWnd;
    const bool bHadFocus = ::GetFocus() == hShown;
    const HWND hTwin = CreateEmptyTwin(hShown);
    if (hTwin == nullptr || !SweepRowsAway(hShown))
    {
        if (hTwin != nullptr)
            ::DestroyWindow(hTwin);
        m_lstFiles.DeleteAllItems();
        return;
    }
    m_lstFiles.Attach(hTwin);
    if (bHadFocus)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hTwin), TRUE);
}

void COstrelDlg::FillFileList(int nFiles)
{
    // The list view keeps repainting under LockWindowUpdate alone, one row at a time;
    // switching its redrawing off as well makes a fill of many rows take seconds, not
    // minutes.
    const BOOL bLocked = ::LockWindowUpdate(m_lstFiles.m_hWnd);
    m_lstFiles.SendMessage(WM_SETREDRAW, FALSE);
    // Windows then allocates its row tables once rather than as they grow (Wine ignores it).
    m_lstFiles.SetItemCount(nFiles);
    for (int i = 0; i < nFiles; ++i)
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = const_cast<char*>(static_cast<const char*>(m_arrFiles[i].m_strFullPath));
        item.lParam = reinterpret_cast<LPARAM>(&m_arrFiles[i]);
        m_lstFiles.InsertItem(item);
    }
    m_lstFiles.SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_lstFiles.m_hWnd, nullptr, TRUE);
    if (bLocked)
        ::LockWindowUpdate(nullptr);
}
