#pragma once

#include "platform/MessageCracker.h"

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
};

template <auto pfnHandler> using ClassOf = typename HandlerTraits<decltype(pfnHandler)>::Class;

template <auto pfnHandler> constexpr bool IsCommandHandler()
{
    return std::is_same_v<decltype(pfnHandler), void (ClassOf<pfnHandler>::*)()>;
}

// Whether the handler has the signature that the message's cracker names.
template <UINT nMessage, auto pfnHandler> constexpr bool FitsCracker()
{
    using Handler = typename MessageCracker<nMessage>::template Handler<ClassOf<pfnHandler>>;
    return std::is_same_v<decltype(pfnHandler), Handler>;
}
} // namespace MessageMapDetail

// A BN_CLICKED (or other notification) from control nID, to a `void OnX()` member.
template <auto pfnHandler> constexpr MessageMapEntry OnCommand(UINT nID, UINT nCode = BN_CLICKED)
{
    static_assert(MessageMapDetail::IsCommandHandler<pfnHandler>(),
                  "a command handler is a member function `void OnX()`");
    return {WM_COMMAND, nCode, nID, [](CCmdTarget* pTarget, WPARAM, LPARAM) -> LRESULT {
                auto* pObject = static_cast<MessageMapDetail::ClassOf<pfnHandler>*>(pTarget);
                (pObject->*pfnHandler)();
                return 0;
            }};
}

// A window message, to a handler of the signature that its cracker names (MessageCracker.h),
// which receives the message's parameters unpacked.
template <UINT nMessage, auto pfnHandler> constexpr MessageMapEntry OnMessage()
{
    static_assert(MessageMapDetail::FitsCracker<nMessage, pfnHandler>(),
                  "a message handler has the signature that its message's cracker names");
    return {nMessage, 0, 0, [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam) {
                auto& object = *static_cast<MessageMapDetail::ClassOf<pfnHandler>*>(pTarget);
                return MessageCracker<nMessage>::template Call<pfnHandler>(object, wParam, lParam);
            }};
}

// Builds a map from a constexpr array of entries and the base class's map.
template <std::size_t N>
constexpr MessageMap MakeMessageMap(const MessageMap* pBaseMap, const MessageMapEntry (&entries)[N])
{
    return {pBaseMap, entries, N};
}
