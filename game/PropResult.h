// A purchase's result, without windows: the 401404 record read from its
// body, what the result dialog shows for it (its state and text), and
// where the props pane sends it (the waiting dialog, the toast or the
// result dialog, the player list's row and the seat record). Portable.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"
#include "NotifyBody.h"
#include "PropBuyRecord.h"

class CGameState;

// The record of a notification body: what the body holds (the rest
// zero), the result and level texts terminated within their fields.
PropBuyRecord ReadPropBuyRecord(const NotifyBody& body);

// The result dialog's states.
enum PropResultState {
    PROP_RESULT_SUCCESS = 0,
    PROP_RESULT_FAILED = 1,         // the server's text as it came
    PROP_RESULT_NOT_ENOUGH = 2,     // with the missing silver
    PROP_RESULT_PASSWORD = 3,       // wrong password or the day's limit
    PROP_RESULT_NEED_PASSWORD = 4,  // the 2-million limit: set a protection password
    PROP_RESULT_NONE = 5,           // nothing to show
};

struct PropResultView {
    int nKind = 0;
    int nState = PROP_RESULT_NONE;
    // The safe box's silver given with the result (-1: not read).
    int nSafeBoxSilver = -1;
    CString strText;
};

// ShowBuyResult's reading of a record: success, or the server's failure
// texts turned into advice; "银子不够。" with a known silver names what is
// missing of the price (by kind and membership). A kind that is not sold
// shows nothing.
PropResultView MakePropResultView(const PropBuyRecord& record, int nSafeBoxSilver, BOOL bMember);

// Where a result goes.
struct PropResultRoute {
    // The own purchase's dialog whose wait ends: its kind (0: none), and
    // whether it is the table's offer dialog or the pane's purchase dialog.
    int nWaitKind = 0;
    BOOL bOfferDialog = FALSE;
    // A successful offer purchase: only the toast of nWaitKind.
    BOOL bToast = FALSE;
    // The result dialog shows the record (safe-box silver -1).
    BOOL bResultDialog = FALSE;
    // The player list row (by user id, 0: none) that shows the record's
    // level and score, and the seat record (chair, -1: none) that takes
    // them; with bOnlyWithRow the record changes only when the row exists.
    int nRowUser = 0;
    int nRecordChair = -1;
    BOOL bOnlyWithRow = FALSE;
};

// The own purchases' results go to their dialogs; every success updates a
// row. In an anonymous room a seated player's list holds only his own row:
// only a record with his own user id changes it (another buyer's result
// there would otherwise overwrite his score and level).
PropResultRoute RoutePropResult(const PropBuyRecord& record, const CGameState& state);
