// The framework's private window messages (WM_USER + n and WM_APP + n, none
// registered at run time), one line each: who sends it, what it carries.
// Defined elsewhere: WM_GAME_PACKET (support/ZflNetEngine.h), the
// communication thread's (GameCommThread.h) and the wait dialog's (CommWaitDlg.h), and the
// messages to the hall (HallLink.h).
//
// A pointer in a posted message is handed over (support/ZflHandover.h): the
// sender gives it before the post and takes it back when the post fails,
// the receiver takes it before reading. Sent messages carry pointers only
// between windows of one thread.
#pragma once

#include "AfxTypes.h"

enum : UINT {
    // -> frame: wParam the menu's offset below the frame's top (a value).
    WM_GAME_SKIN_MENU = 0x724,
    // frame -> itself -> every pane, sent without arguments; posted to the
    // advert pane and the web pop-ups with a heap address
    // (HandoverKind::TableEntered) that the receiver frees.
    WM_GAME_TABLE_ENTERED = 0x85B1,
    // -> chat pane: clear the chat.
    WM_GAME_CHAT_CLEAR = 0x85B3,
    // -> chat pane, sent on the user-interface thread: wParam the markup.
    WM_GAME_CHAT_APPEND = 0x85B5,
    WM_GAME_CHAT_SET_INPUT = 0x85B6,
    WM_GAME_CHAT_FACE = 0x85B7,
    WM_GAME_CHAT_LINK = 0x85B8,
    // web control -> itself or its parent: wParam a URL command
    // (HandoverKind::UrlCommand).
    WM_GAME_URL_COMMAND = 0x85B9,
    // notification handler -> advert pane.
    WM_GAME_ADVERT_NAVIGATE = 0x85BA,
    // frame -> itself: the hall's start data are stored.
    WM_GAME_HALL_ENTERED = 0x8615,
    // frame -> itself: send the enter-game request.
    WM_GAME_ENTER_GAME = 0x8616,
    // notice download thread -> frame: wParam the job
    // (HandoverKind::NoticeJob), which stays the frame's and the thread's.
    WM_GAME_NOTIFY_READY = 0x8617,
    // browser thread -> frame: wParam the thread's block
    // (HandoverKind::BrowserJob), freed by the frame.
    WM_GAME_BROWSER_DONE = 0x8618,
    // frame -> itself, sent: wParam the hall's player details
    // (HandoverKind::PlayerInfo, still the sender's), lParam their length.
    WM_GAME_SHOW_PLAYER_INFO = 0x8679,
    // see-cards pop-up or the list itself -> player list pane: wParam the
    // watcher's user id, lParam 1 allow, 0 refuse.
    WM_GAME_SEE_CARDS_ANSWER = 0x867A,
    // quit pop-up -> player list pane: wParam the requester's user id,
    // lParam 1 agree, 0 refuse.
    WM_GAME_QUIT_ANSWER = 0x8D20,
};

// The frame's timers.
enum : UINT_PTR {
    GAME_TIMER_HALL_WATCH = 1,  // 1000 ms: the hall window still exists
    GAME_TIMER_NOTICE = 2,      // the notice period: fetch the notice file
    GAME_TIMER_PLAYER_EXIT = 3, // 3000 ms once: close after another player left
    GAME_TIMER_SKIN = 4,        // 1 ms once: apply the chosen skin
    GAME_TIMER_KEEP_ALIVE = 5,  // the keep-alive period
    GAME_TIMER_ENTER_FAILED = 6, // 3000 ms once: close after a refused entry
    GAME_TIMER_IDLE = 1005,     // the table pane's idle limit
};
