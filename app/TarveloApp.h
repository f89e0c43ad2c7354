#pragma once

#include "platform/CWinApp.h"

// The application: runs the main dialog and ends when it closes.
class CTarveloApp : public CWinApp
{
public:
    CTarveloApp();
    ~CTarveloApp() override;

    BOOL InitInstance() override;

protected:
    const MessageMap* GetMessageMap() const override;
};
