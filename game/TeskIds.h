// The card game's own message ids: its requests, the notifications it
// handles and the answer codes its requests test. The framework's are in
// FrameworkRequests.h and GameNotifyBase.h.
#pragma once

// Requests (some are also pushed back as notifications).
enum {
    GR_ASK_SEE_CARDS = 221050,
    GR_SEE_CARDS_PERMIT = 221052,
    GR_THROW_CARDS = 221080,
    GR_PASS = 223000,
    GR_SEAT_FLAGS = 400010,
    GR_ASK_QUIT = 401006,
    GR_QUIT_REPLY = 401007,
    GR_WATCHER_GET_HAND = 401010,
    GR_REPORT_ONLINE = 401030,
    GR_SEND_SEAT_NAME = 401400,
    GR_BUY_PROP = 401404,
    GR_SEND_PLAYER_INFO = 402002,
};

// Notifications.
enum {
    GN_GAME_START = 211040,
    GN_GAME_RESULT = 211080,
    GN_TABLE_RESET = 211300,
    GN_ADVERT_URL = 211400,
    GN_SEE_CARDS_CHANGED = 221160,
    GN_CARDS_THROWN = 221170,
    GN_SEAT_CARDS_REVEALED = 221175,
    GN_CARDS_SHOWN = 221200,
    GN_PASSED = 223100,
    GN_SEAT_STATES = 400030,
    GN_HAND_OPENED = 401011,
    GN_MEMBER_SKILL_USED = 401401,
    GN_UNHANDLED_401402 = 401402,
    GN_SHOW_ACTIVITY_ENTRY = 402000,
    GN_EXCHANGE_TICKETS = 402001,
};

// Answer codes.
enum {
    GA_THROW_CORRECTED = 221100,
    GA_ENTERED_WITH_SEAT_FLAGS = 210200,
};
