/*
 * Binds a dialog template to an empty message map that chains to CDialog's.
 */
#include "dialogs/AboutDlg.h"

#include "resources/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

const MessageMap* CAboutDlg::GetMessageMap() const
{
    static const MessageMap map = {CDialog::GetMessageMap(), nullptr, 0};
    return &map;
}
