#pragma once

#include "platform/CWnd.h"

#include <commctrl.h>

// A list view in report mode.
class CListCtrl : public CWnd
{
public:
    int InsertColumn(int nCol, const char* pszHeading, int nFormat, int nWidth);
    int GetItemCount() const;
    BOOL DeleteAllItems();
    // Room for nItems rows before they are inserted one at a time.
    void SetItemCount(int nItems);
    int InsertItem(const LVITEMA& item);
};
