// CDrawElement: the root of the table's drawable elements (the table state,
// the seat painter and the card area). Its helpers read only the process's
// table context: the application's state (own chair, watcher, room options,
// screen class), the table state and the table pane. The application object
// installs the first two, the table pane itself while it lives; host tests
// install fakes. User-interface thread only.
//
// Chairs are the server's 0..3, seats screen positions (0 left, 1 top,
// 2 right, 3 bottom); the own chair, for a watcher the watched one, is seat 3.
#pragma once

#include "AfxTypes.h"

class CGameState;
class CTableState;
class ITableHost;

class CDrawElement {
public:
    virtual ~CDrawElement() = default;

    // --- Context ----------------------------------------------------------------
    static void SetGameState(CGameState* pApp);
    static void SetTableState(CTableState* pState);
    static void SetTableHost(ITableHost* pHost);
    static CGameState* GetGameApp();
    static CTableState* GetTableState();
    // The table pane, or null when there is none.
    static ITableHost* GetTableView();

    // --- Pane size and plate geometry --------------------------------------------
    // 0 without a table pane.
    static int GetViewWidth();
    static int GetViewHeight();
    static int GetPlateLength() { return 229; }
    static int GetPlateThickness() { return 24; }
    // 10 on small screens, else 20.
    static int GetPlateMargin();
    static int GetEdgeMargin() { return 10; }

    // --- Chairs and seats ----------------------------------------------------------
    // The application's chair number, -1 without an application.
    static int GetOwnChair();
    // The seat of a chair, -1 for none. Own chair -1 maps chair -1 to seat 3:
    // test a server's chair with IsTableChair before mapping it.
    static int ChairToSeat(int nChair);
    // The chair at seat 0..3, -1 for any other seat.
    static int SeatToChair(int nSeat);
    // The same for a given own chair.
    static int ChairToSeatOf(int nOwnChair, int nChair);
    static int SeatToChairOf(int nOwnChair, int nSeat);
    // (seat + 3) mod 4: the seat of the chair before.
    static int PrevSeat(int nSeat) { return (nSeat + 3) % 4; }
    static bool IsTableChair(int nChair) { return nChair >= 0 && nChair < 4; }
    static bool IsTableSeat(int nSeat) { return nSeat >= 0 && nSeat < 4; }
    // Index into the seat painter's fonts: the seat for 1..3, else 0.
    static int GetSeatFontIndex(int nSeat);
    // The two neighbours of a seat (1 and 3 for a side seat, 0 and 2 for top
    // and bottom); other seats leave both unchanged.
    static void GetSeatOrientation(int nSeat, int& a, int& b);

    // --- Application tests the elements share ---------------------------------
    static BOOL IsSmallScreen();
    static BOOL IsWatcher();
    static BOOL IsNoHallMode();
    static BOOL IsAnonymousRoom();
    static int GetRoomOptions();
    // Room-option bit 0: the partner's hand lies open.
    static BOOL IsPartnerHandOpen() { return GetRoomOptions() & 1; }
};
