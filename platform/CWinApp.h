#pragma once

#include "platform/CCmdTarget.h"
#include "platform/CWnd.h"

#include <windows.h>

// The command that asks for the program's help.
constexpr UINT ID_HELP = 0xE146;

// The program's one application object. Constructing it registers it for the program's
// entry point, which calls InitInstance.
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // Help command: the program ships no help file, so there is nothing to open.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;

protected:
    const MessageMap* GetMessageMap() const override;
};

CWinApp* AfxGetApp();

// Runs the registered application object; returns the process's exit code.
int AfxWinMain();
