// The table of the end-to-end tests: the test server's table as its
// control socket reports it, and a fixture that plays the own chair with
// the real mouse on the client's cards and buttons (each play picked from
// the hand the server reports) against the three computer players.
#pragma once

#include "ClientTest.h"

#include "ArtMark.h"
#include "ScreenShot.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace tablegame {

const int kTable = 4;
const int kOwnChair = 2;
enum {
    IDC_START = 1046, IDC_THROW = 1048, IDC_PASS = 1049, IDC_TRUSTEESHIP = 1025, IDC_CONTINUE = 1084,
    PLAY_SINGLE = 1,
};

// What the server's `table N` says.
struct ServerTable {
    int nTurn = -1;
    bool bLeads = false;
    int nType = 0;
    std::vector<int> beat;
    std::vector<int> hands[4];
    int nGames = 0;
};

inline std::vector<int> Ids(const std::string& s)
{
    std::vector<int> ids;
    if (s == "-")
        return ids;
    std::stringstream in(s);
    std::string id;
    while (std::getline(in, id, ','))
        ids.push_back(std::stoi(id));
    return ids;
}

inline ServerTable ReadTable(ServerControl& server)
{
    ServerTable t;
    std::stringstream in(server.Say("table " + std::to_string(kTable)));
    std::string word, value;
    in >> word; // "ok"
    while (in >> word >> value) {
        if (word == "turn")
            t.nTurn = std::stoi(value);
        else if (word == "leads")
            t.bLeads = value == "1";
        else if (word == "type")
            t.nType = std::stoi(value, nullptr, 16);
        else if (word == "beat")
            t.beat = Ids(value);
        else if (word.compare(0, 4, "hand") == 0 && word.size() == 5)
            t.hands[word[4] - '0'] = Ids(value);
        else if (word == "games")
            t.nGames = std::stoi(value);
    }
    return t;
}

// A card's value for singles (3 .. 2 as 1 .. 13, the jokers 15 and 16) and
// its picture's index in the art (suit x 13 + face; jokers 52 and 53).
inline int Value(int nCard) { return nCard >= 104 ? 15 + nCard % 2 : nCard % 13 + 1; }
inline int Picture(int nCard) { return nCard >= 104 ? 52 + nCard % 2 : (nCard / 26) * 13 + nCard % 13; }

// The own play: the lowest card on a lead, else the lowest single that
// beats a single; -1 to pass.
inline int PickPlay(const ServerTable& t)
{
    std::vector<int> hand = t.hands[kOwnChair];
    std::sort(hand.begin(), hand.end(), [](int a, int b) { return Value(a) < Value(b); });
    if (hand.empty())
        return -1;
    if (t.bLeads)
        return hand.front();
    if (t.nType != PLAY_SINGLE || t.beat.empty())
        return -1;
    for (int c : hand)
        if (Value(c) > Value(t.beat.front()))
            return c;
    return -1;
}

class TableGameTest : public ClientTest {
protected:
    int OwnChair() const { return launch.nChairNo; }
    HWND Pane() const { return FindPaneOf(hall.GetClientWindow(), IDC_START); }
    HWND Button(int nId) const { return GetDlgItem(Pane(), nId); }
    bool Shown(int nId) const { return Button(nId) && IsWindowVisible(Button(nId)); }

    // The pane's client area as far as the screen shows it.
    RECT PaneOnScreen() const
    {
        RECT rc;
        GetClientRect(Pane(), &rc);
        MapWindowPoints(Pane(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        IntersectRect(&rc, &rc, &screen);
        return rc;
    }
    RECT HandRect() const { return HandRectOnScreen(Pane()); }
    std::vector<std::pair<int, int>> HandOnScreen() { return HandPicturesOnScreen(Pane()); }
    // The screen point of a card of the own hand, by its picture.
    bool FindCard(int nCard, POINT& pt)
    {
        for (const auto& c : HandOnScreen())
            if (c.first == Picture(nCard)) {
                pt = {c.second + 10, HandRect().top + 92};
                return true;
            }
        return false;
    }
    std::multiset<int> PicturesOf(const std::vector<int>& hand)
    {
        std::multiset<int> s;
        for (int c : hand)
            s.insert(Picture(c));
        return s;
    }
    std::multiset<int> PicturesOnScreen()
    {
        std::multiset<int> s;
        for (const auto& c : HandOnScreen())
            s.insert(c.first);
        return s;
    }
    // Presses start with the mouse; the game starts with the computer players.
    void StartGame()
    {
        ASSERT_TRUE(hall.PumpUntil(20000, [&] { return Shown(IDC_START); })) << ClientLog();
        ClickWindow(Button(IDC_START));
        ASSERT_TRUE(hall.PumpUntil(20000, [&] { return ReadTable(server).hands[OwnChair()].size() == 27; }))
            << server.Log();
        ASSERT_TRUE(hall.PumpUntil(5000, [&] { return !Shown(IDC_START); }));
    }
    // Waits for the own turn (the server's and the client's buttons), or the
    // end of the game; false at the end.
    bool WaitOwnTurn(ServerTable& t)
    {
        bool bOver = false;
        EXPECT_TRUE(hall.PumpUntil(30000, [&] {
            t = ReadTable(server);
            bOver = t.nGames > 0;
            return bOver || (t.nTurn == kOwnChair && Shown(IDC_THROW) && Shown(IDC_PASS) == !t.bLeads);
        })) << server.Log();
        return !bOver;
    }
    // One own turn: the picked card and throw, or pass; waits for the server.
    void PlayTurn(const ServerTable& t)
    {
        const int nSent = server.Count(221080) + server.Count(223000);
        const int nCard = PickPlay(t);
        if (nCard < 0) {
            ClickWindow(Button(IDC_PASS));
        } else {
            POINT pt;
            ASSERT_TRUE(FindCard(nCard, pt)) << "card " << nCard;
            ClickScreen(pt);
            ASSERT_TRUE(hall.PumpUntil(5000, [&] { return IsWindowEnabled(Button(IDC_THROW)) != FALSE; }))
                << "card " << nCard << " did not make a play";
            ClickWindow(Button(IDC_THROW));
        }
        const bool bDone =
            hall.PumpUntil(10000, [&] { return server.Count(221080) + server.Count(223000) > nSent; });
        if (!bDone) {
            ScreenShot(PaneOnScreen()).Save(L"wholegame_stuck.bmp");
        }
        ASSERT_TRUE(bDone) << "card " << nCard << " throw " << Shown(IDC_THROW) << IsWindowEnabled(Button(IDC_THROW))
                           << " pass " << Shown(IDC_PASS) << "\n" << server.Say("table 4") << "\n" << ClientLog();
    }
    // The client leaves the running game: OK on its question.
    void CloseRunningClient()
    {
        Close();
        PressLeaveOk(10000);
        ASSERT_TRUE(hall.WaitClientExit(30000)) << ClientLog();
    }
    void SetUp() override
    {
        ClientTest::SetUp();
        // No games of the day yet: the sixth and twelfth of a day bring a
        // props offer over the table, which would take the turn's clicks.
        WritePrivateProfileStringA("PlayBout", nullptr, nullptr, (strClientFolder + "Tesk.ini").c_str());
        server.Say("tables open 0 11");
        server.Say("botdelay 20");
    }
};

// The server's requests of one id: their lengths and bodies in hex.

} // namespace tablegame
