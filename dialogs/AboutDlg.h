#pragma once

#include "platform/CDialog.h"

// The About box: the program's icon, name and version, closed by OK or cancel.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    const MessageMap* GetMessageMap() const override;
};
