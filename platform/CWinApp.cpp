#include "platform/CWinApp.h"

namespace
{
CWinApp* g_pApp = nullptr;
}

// The program gives no name: its messages are titled with its file name.
CWinApp::CWinApp(const char*)
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

void CWinApp::OnHelp() {}

const MessageMap* CWinApp::GetMessageMap() const
{
    return nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

int AfxWinMain()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    // The product keeps no message loop of its own: InitInstance runs the main dialog
    // modally and returns FALSE once it has closed, which ends the program.
    pApp->InitInstance();
    return 0;
}
