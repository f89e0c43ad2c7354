#pragma once

#include <windows.h>

#include <cstddef>
#include <type_traits>

class CCmdTarget;

// One row of a class's message table. A WM_COMMAND row matches on the notification code
// and the control id; any other row matches on the message alone.
struct MessageMapEntry
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    LRESULT (*pfnThunk)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);
};

// A class's table and the table of its base, searched after it.
struct MessageMap
{
    const MessageMap* pBaseMap;
    const MessageMapEntry* pEntries;
    std::size_t nEntries;
};

namespace MessageMapDetail
{
template <class T> struct HandlerTraits;

template <class TClass, class TResult, class... TArgs>
struct HandlerTraits<TResult (TClass::*)(TArgs...)>
{
    using Class = TClass;
    using Result = TResult;
    static constexpr std::size_t nArgs = sizeof...(TArgs);
};

// Handlers take nothing, or the message's two parameters (the first as a UINT command
// when they return nothing); they return nothing, an LRESULT, or a handle passed back as
// the message's result.
template <auto pfnHandler> LRESULT Invoke(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam)
{
    using Traits = HandlerTraits<decltype(pfnHandler)>;
    auto* pObject = static_cast<typename Traits::Class*>(pTarget);
    if constexpr (Traits::nArgs == 0)
    {
        if constexpr (std::is_void_v<typename Traits::Result>)
        {
            (pObject->*pfnHandler)();
            return 0;
        }
        else
            return reinterpret_cast<LRESULT>((pObject->*pfnHandler)());
    }
    else if constexpr (std::is_void_v<typename Traits::Result>)
    {
        (pObject->*pfnHandler)(static_cast<UINT>(wParam), lParam);
        return 0;
    }
    else
        return (pObject->*pfnHandler)(wParam, lParam);
}

template <auto pfnHandler> constexpr bool IsCommandHandler()
{
    return std::is_same_v<decltype(pfnHandler),
                          void (HandlerTraits<decltype(pfnHandler)>::Class::*)()>;
}

template <auto pfnHandler> constexpr bool IsMessageHandler()
{
    using Traits = HandlerTraits<decltype(pfnHandler)>;
    using Class = typename Traits::Class;
    using Pointer = decltype(pfnHandler);
    return std::is_same_v<Pointer, void (Class::*)()> ||
           std::is_same_v<Pointer, HCURSOR (Class::*)()> ||
           std::is_same_v<Pointer, void (Class::*)(UINT, LPARAM)> ||
           std::is_same_v<Pointer, LRESULT (Class::*)(WPARAM, LPARAM)>;
}
} // namespace MessageMapDetail

// A BN_CLICKED (or other notification) from control nID, to a `void OnX()` member.
template <auto pfnHandler> constexpr MessageMapEntry OnCommand(UINT nID, UINT nCode = BN_CLICKED)
{
    static_assert(MessageMapDetail::IsCommandHandler<pfnHandler>(),
                  "a command handler is a member function `void OnX()`");
    return {WM_COMMAND, nCode, nID, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) {
                return MessageMapDetail::Invoke<pfnHandler>(pTarget, wParam, lParam);
            }};
}

// A window message, to `void OnX()`, `HCURSOR OnX()`, `void OnX(UINT, LPARAM)` or
// `LRESULT OnX(WPARAM, LPARAM)`.
template <auto pfnHandler> constexpr MessageMapEntry OnMessage(UINT nMessage)
{
    static_assert(MessageMapDetail::IsMessageHandler<pfnHandler>(),
                  "a message handler is `void OnX()`, `HCURSOR OnX()`, "
                  "`void OnX(UINT, LPARAM)` or `LRESULT OnX(WPARAM, LPARAM)`");
    return {nMessage, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) {
                return MessageMapDetail::Invoke<pfnHandler>(pTarget, wParam, lParam);
            }};
}

// Builds a map from a constexpr array of entries and the base class's map.
template <std::size_t N>
constexpr MessageMap MakeMessageMap(const MessageMap* pBaseMap, const MessageMapEntry (&entries)[N])
{
    return {pBaseMap, entries, N};
}
