#pragma once

#include <windows.h>

// A menu handle the program appends items to; the menu belongs to its window.
class CMenu
{
public:
    explicit CMenu(HMENU hMenu) : m_hMenu(hMenu) {}

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* pszNewItem = nullptr);

    HMENU m_hMenu;
};
