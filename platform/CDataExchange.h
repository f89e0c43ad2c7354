#pragma once

#include "platform/CWnd.h"

// The context of one data exchange between a dialog and its member objects. The program
// exchanges no values: it only binds controls to members.
class CDataExchange
{
public:
    explicit CDataExchange(CWnd* pDlgWnd) : m_pDlgWnd(pDlgWnd) {}

    CWnd* m_pDlgWnd;
};

// Binds the dialog's control nIDC to rControl, so that later calls on rControl act on it.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
