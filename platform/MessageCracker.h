#pragma once

#include <windows.h>

#include <type_traits>

// For each window message that a class of the program handles, the handler's typed signature
// and how wParam and lParam give its arguments, so that no handler unpacks them itself. A
// message of the program's own (WM_USER and above) means what the program says it means: its
// handler takes the two parameters as they come. A system message without a cracker here has
// no handler in the program; a map entry for one does not compile until it gets its cracker.
template <UINT nMessage, class = void> struct MessageCracker;

// `LRESULT OnX(WPARAM wParam, LPARAM lParam)`: the answer is the message's result.
template <UINT nMessage> struct MessageCracker<nMessage, std::enable_if_t<(nMessage >= WM_USER)>>
{
    template <class TClass> using Handler = LRESULT (TClass::*)(WPARAM, LPARAM);

    template <auto pfnHandler, class TClass>
    static LRESULT Call(TClass& object, WPARAM wParam, LPARAM lParam)
    {
        return (object.*pfnHandler)(wParam, lParam);
    }
};

// `void OnActivate(UINT nState, BOOL bMinimized, HWND hwndOther)`: nState is WA_INACTIVE,
// WA_ACTIVE or WA_CLICKACTIVE; hwndOther is the window losing or gaining the activation, or
// null when it belongs to another thread.
template <> struct MessageCracker<WM_ACTIVATE>
{
    template <class TClass> using Handler = void (TClass::*)(UINT, BOOL, HWND);

    template <auto pfnHandler, class TClass>
    static LRESULT Call(TClass& object, WPARAM wParam, LPARAM lParam)
    {
        (object.*pfnHandler)(LOWORD(wParam), HIWORD(wParam) != 0 ? TRUE : FALSE,
                             reinterpret_cast<HWND>(lParam));
        return 0;
    }
};

// `void OnSysCommand(UINT nID, LPARAM lParam)`: nID is the command, its four low bits the
// system's own; lParam is the cursor's screen position for a command chosen with the mouse.
template <> struct MessageCracker<WM_SYSCOMMAND>
{
    template <class TClass> using Handler = void (TClass::*)(UINT, LPARAM);

    template <auto pfnHandler, class TClass>
    static LRESULT Call(TClass& object, WPARAM wParam, LPARAM lParam)
    {
        (object.*pfnHandler)(static_cast<UINT>(wParam), lParam);
        return 0;
    }
};

// `void OnPaint()`: the handler paints through a CPaintDC of its own.
template <> struct MessageCracker<WM_PAINT>
{
    template <class TClass> using Handler = void (TClass::*)();

    template <auto pfnHandler, class TClass> static LRESULT Call(TClass& object, WPARAM, LPARAM)
    {
        (object.*pfnHandler)();
        return 0;
    }
};

// `HCURSOR OnQueryDragIcon()`: what a minimised window shows while it is dragged, as the
// message's result.
template <> struct MessageCracker<WM_QUERYDRAGICON>
{
    template <class TClass> using Handler = HCURSOR (TClass::*)();

    template <auto pfnHandler, class TClass> static LRESULT Call(TClass& object, WPARAM, LPARAM)
    {
        return reinterpret_cast<LRESULT>((object.*pfnHandler)());
    }
};
