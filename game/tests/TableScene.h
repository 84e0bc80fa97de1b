// The table pane in a pop-up of its own over a recording host, as the
// drawing tests and the drawing benchmark use it: user 5000 at chair 2 of
// an idle table with the stand-in skin beside the program, entered; and a
// dealt game with every layer of the table on (win32).
#pragma once

#include "TableView.h"

#include "GameMessages.h"
#include "TeskFakes.h"
#include "WinApp.h"
#include "kvSkin.h"

#include <string>

struct TableScene {
    fakes::Host host;
    CWnd frame;
    CTableView* pane = nullptr; // the frame's child, gone with it

    // The pane w x h (the frame 2 px larger) at (40, 30); false with the reason.
    bool Open(int w, int h, std::string& why)
    {
        if (!host.state.ApplyHallCommandLine("1007|127.0.0.1|33|0|0|5000|4|2|0|0|t|0|0|0|0"))
            return why = "the launch line", false;
        for (int c = 0; c < 4; ++c)
            *host.state.GetSeatRecord(c) = fakes::Seat(c == 2 ? 5000 : 201 + c, c, "p");
        CDrawElement::SetGameState(&host.state);
        CDrawElement::SetTableState(&host.tableState);
        if (KvSkinLoad("skins\\skin1\\skin.ini", 1) != 1)
            return why = "the stand-in skin beside the program", false;
        if (!frame.CreateEx(0, AfxRegisterWndClass(0), "table", WS_POPUP | WS_VISIBLE, 40, 30, w + 2, h + 2, nullptr,
                            nullptr))
            return why = "the frame", false;
        pane = new CTableView(&host);
        if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(1, 1, w + 1, h + 1), &frame, 0xE900))
            return why = "the pane", false;
        pane->SendMessage(WM_INITIALUPDATE);
        host.frame.pTableView = pane;
        pane->SendMessage(WM_GAME_TABLE_ENTERED);
        return true;
    }
    void Close()
    {
        if (frame.GetSafeHwnd())
            frame.DestroyWindow();
        KvSkinUnload();
        CDrawElement::SetGameState(nullptr);
        CDrawElement::SetTableState(nullptr);
    }

    // A new game from chair 2's deal with the own hand 0, 2, 4 .. and chair
    // 3 (seat 0) to lead in 20 s; the deal not yet run.
    bool NewGame()
    {
        GameStartRecord start = {};
        start.nTurnChair = 3;
        start.nDealStartChair = 2;
        start.nBankerChair = 0;
        start.nFirstThrowTime = 20;
        start.nThrowTime = 15;
        start.nMarkerCard = -1;
        for (int i = 0; i < HAND_SIZE; ++i) {
            start.nOwnCards[i] = 2 * i;
            start.nPartnerCards[i] = -1;
        }
        if (!host.tableState.SetGameStart(start))
            return false;
        pane->OnNewGame();
        return pane->IsDealing();
    }
    // The game dealt; every seat's played cards, a bubble at seat 1,
    // trusteeship on, ready and finishing marks, the cannot-beat tip, a gain,
    // frame 2 of the ticket animation. False with the reason.
    bool AllLayersOn(std::string& why)
    {
        if (!NewGame())
            return why = "the deal did not start", false;
        while (pane->IsDealing())
            pane->OnTableTimer(CTableFlow::TIMER_DEAL);
        if (pane->GetPainter().GetTurnSeat() != 0)
            return why = "seat 0 is not on turn", false;
        CCardArea& cards = pane->GetCardArea();
        for (int s = 0; s < 4; ++s) {
            int ids[13];
            for (int i = 0; i < 13; ++i)
                ids[i] = 60 + 13 * (s % 2) + i;
            cards.SetPlayedCards(s, 13, ids);
        }
        const fakes::Bytes chat = fakes::Bytes(128).Int(0, 201).Text(48, "你好");
        pane->ShowUserChatOnTable(NotifyBody(chat.data(), chat.size())); // chair 0 sits at seat 1
        if (!pane->GetChat().IsBubbleShown(1))
            return why = "no bubble at seat 1", false;
        pane->GetPainter().SetTrusteeship(TRUE);
        pane->SetReadyMarksFlag();
        pane->GetPainter().MarkSeatReady(1); // seat 2
        pane->RecordFinishOrder(1, 0);       // place 1 at seat 2
        pane->ShowPassTip(TRUE);
        pane->GetPainter().SetSeatGain(1, 35);
        const fakes::Bytes tickets = fakes::Bytes(20).Int(0, 5000).Int(16, 12); // int 4: the count
        pane->OnTicketsGained(NotifyBody(tickets.data(), tickets.size()));
        pane->OnTableTimer(CTableFlow::TIMER_TICKETS);
        pane->OnTableTimer(CTableFlow::TIMER_TICKETS); // frame 2: the count shows
        return true;
    }
};
