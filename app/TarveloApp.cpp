#include "app/TarveloApp.h"

#include "dialogs/OstrelDlg.h"

CTarveloApp theApp;

CTarveloApp::CTarveloApp() = default;

CTarveloApp::~CTarveloApp() = default;

BOOL CTarveloApp::InitInstance()
{
    COstrelDlg dlg(nullptr);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // FALSE: the program ends with the dialog instead of running a message loop of its own.
    return FALSE;
}

const MessageMap* CTarveloApp::GetMessageMap() const
{
    static constexpr MessageMapEntry entries[] = {
        OnCommand<&CWinApp::OnHelp>(ID_HELP),
    };
    static const MessageMap map = MakeMessageMap(CWinApp::GetMessageMap(), entries);
    return &map;
}
