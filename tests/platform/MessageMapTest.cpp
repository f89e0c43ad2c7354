/*
 * Sends messages with raw parameters through a message map, then checks what the handlers received
 * and what result came back. CRecordingTarget supplies the map through GetMessageMap, and its
 * handlers store their arguments in public fields. A test calls Route, which goes through
 * RouteMessage to the handler, and then reads those fields. Static assertions check at compile
 * time which handler signatures fit which message.
 */
#include "platform/CCmdTarget.h"

#include <gtest/gtest.h>

namespace
{
constexpr UINT WM_TEST_OWN = WM_USER + 7;
constexpr UINT ID_TEST_COMMAND = 1001;

// Records what each handler received, as the message map unpacked it.
class CRecordingTarget : public CCmdTarget
{
public:
    UINT m_nState = 0xFFFF;
    // -1 is neither TRUE nor FALSE, so a handler that never ran cannot pass for one that stored a
    // flag.
    BOOL m_bMinimized = -1;
    HWND m_hwndOther = nullptr;
    UINT m_nSysCommand = 0;
    LPARAM m_lSysCommandPoint = 0;
    WPARAM m_wOwn = 0;
    LPARAM m_lOwn = 0;
    int m_nPaints = 0;
    int m_nCommands = 0;

    void OnActivate(UINT nState, BOOL bMinimized, HWND hwndOther)
    {
        m_nState = nState;
        m_bMinimized = bMinimized;
        m_hwndOther = hwndOther;
    }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        m_nSysCommand = nID;
        m_lSysCommandPoint = lParam;
    }
    void OnPaint() { ++m_nPaints; }
    // The value stands for no real cursor; it only has to come back unchanged as the message
    // result. INT_PTR widens it to pointer size before the cast to a handle.
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(static_cast<INT_PTR>(0x1234)); }
    LRESULT OnOwn(WPARAM wParam, LPARAM lParam)
    {
        m_wOwn = wParam;
        m_lOwn = lParam;
        return 42;
    }
    void OnTestCommand() { ++m_nCommands; }

    // The result starts at -1, so the 0 that tests expect after a void handler must have been
    // written by the routing. EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a
    // function that returns a value.
    LRESULT Route(UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = -1;
        EXPECT_TRUE(RouteMessage(nMessage, wParam, lParam, &lResult));
        return lResult;
    }

protected:
    const MessageMap* GetMessageMap() const override
    {
        // Static storage is needed because the map's address outlives this call.
        static constexpr MessageMapEntry entries[] = {
            OnMessage<WM_ACTIVATE, &CRecordingTarget::OnActivate>(),
            OnMessage<WM_SYSCOMMAND, &CRecordingTarget::OnSysCommand>(),
            OnMessage<WM_PAINT, &CRecordingTarget::OnPaint>(),
            OnMessage<WM_QUERYDRAGICON, &CRecordingTarget::OnQueryDragIcon>(),
            OnMessage<WM_TEST_OWN, &CRecordingTarget::OnOwn>(),
            OnCommand<&CRecordingTarget::OnTestCommand>(ID_TEST_COMMAND),
        };
        static constexpr MessageMap map = MakeMessageMap(nullptr, entries);
        return &map;
    }
};

// A handler of another signature than its message's cracker names does not fit: the raw pair
// for a cracked message, a typed form for a message of the program's own.
static_assert(MessageMapDetail::FitsCracker<WM_ACTIVATE, &CRecordingTarget::OnActivate>());
static_assert(!MessageMapDetail::FitsCracker<WM_ACTIVATE, &CRecordingTarget::OnSysCommand>());
static_assert(!MessageMapDetail::FitsCracker<WM_ACTIVATE, &CRecordingTarget::OnOwn>());
// Both handlers take no arguments, so here the result type alone makes the signature unfit.
static_assert(!MessageMapDetail::FitsCracker<WM_PAINT, &CRecordingTarget::OnQueryDragIcon>());
static_assert(MessageMapDetail::FitsCracker<WM_TEST_OWN, &CRecordingTarget::OnOwn>());
static_assert(!MessageMapDetail::FitsCracker<WM_TEST_OWN, &CRecordingTarget::OnSysCommand>());

struct ActivateCase
{
    WPARAM wParam;
    LPARAM lParam;
    UINT nState;
    BOOL bMinimized;
};

// The low word of wParam is the state and the high word the minimised flag:
// MAKEWPARAM(WA_CLICKACTIVE, 1) is 0x00010002, which gives state 2 and TRUE.
TEST(MessageMapTest, ActivateArrivesAsStateMinimisedFlagAndOtherWindow)
{
    const LPARAM lOther = 0x5678;
    const ActivateCase cases[] = {
        {MAKEWPARAM(WA_INACTIVE, 0), lOther, WA_INACTIVE, FALSE},
        {MAKEWPARAM(WA_ACTIVE, 0), 0, WA_ACTIVE, FALSE},
        {MAKEWPARAM(WA_CLICKACTIVE, 1), lOther, WA_CLICKACTIVE, TRUE},
        // Any non-zero high word means minimised; the flag comes as TRUE.
        {MAKEWPARAM(WA_ACTIVE, 0x8000), lOther, WA_ACTIVE, TRUE},
    };
    for (const ActivateCase& test : cases)
    {
        // A new target for each case keeps values of the case before from satisfying the checks.
        CRecordingTarget target;
        EXPECT_EQ(target.Route(WM_ACTIVATE, test.wParam, test.lParam), 0);
        EXPECT_EQ(target.m_nState, test.nState) << "wParam " << test.wParam;
        EXPECT_EQ(target.m_bMinimized, test.bMinimized) << "wParam " << test.wParam;
        EXPECT_EQ(target.m_hwndOther, reinterpret_cast<HWND>(test.lParam))
            << "wParam " << test.wParam;
    }
}

// SC_MOVE | 0x2 is 0xF012. Windows uses the low four bits itself, and a handler that wants the
// bare command masks with 0xFFF0; masking on the way would deliver 0xF010 and fail here.
TEST(MessageMapTest, SysCommandArrivesAsCommandAndPointUnmasked)
{
    CRecordingTarget target;
    EXPECT_EQ(target.Route(WM_SYSCOMMAND, SC_MOVE | 0x2, MAKELPARAM(10, 20)), 0);
    EXPECT_EQ(target.m_nSysCommand, static_cast<UINT>(SC_MOVE | 0x2));
    EXPECT_EQ(target.m_lSysCommandPoint, MAKELPARAM(10, 20));
}

TEST(MessageMapTest, HandlersWithoutArgumentsAndTheirResults)
{
    CRecordingTarget target;
    EXPECT_EQ(target.Route(WM_PAINT, 0, 0), 0);
    EXPECT_EQ(target.m_nPaints, 1);
    EXPECT_EQ(target.Route(WM_QUERYDRAGICON, 0, 0), 0x1234);
    EXPECT_EQ(target.Route(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, BN_CLICKED), 0), 0);
    EXPECT_EQ(target.m_nCommands, 1);
}

TEST(MessageMapTest, OwnMessageArrivesAsItsRawParametersAndGivesItsResult)
{
    CRecordingTarget target;
    EXPECT_EQ(target.Route(WM_TEST_OWN, 3, -4), 42);
    EXPECT_EQ(target.m_wOwn, 3u);
    EXPECT_EQ(target.m_lOwn, -4);
}

// RouteMessage is called directly because Route expects the message to be taken. The second call
// has a mapped command ID but another notification code, so an entry made by OnCommand must match
// both words of wParam.
TEST(MessageMapTest, MessageWithoutEntryIsNotTaken)
{
    CRecordingTarget target;
    LRESULT lResult = 0;
    EXPECT_FALSE(target.RouteMessage(WM_TEST_OWN + 1, 0, 0, &lResult));
    EXPECT_FALSE(target.RouteMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_COMMAND, BN_DOUBLECLICKED), 0,
                                     &lResult));
}
} // namespace
