#pragma once

#include "platform/CDialog.h"

// The About box: the program's icon, name and version, closed by OK or cancel through
// CDialog's own handlers.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override;
};
