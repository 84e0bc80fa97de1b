// Recording fakes for the game's dispatch and requests: panes, frame, host
// and request port write one line per call into one log, in call order, so
// a test compares the whole sequence. The state is a real CGameState with a
// launch line and seats of the test's choosing.
#pragma once

#include "GameState.h"
#include "RequestPort.h"
#include "TableState.h"
#include "TeskHost.h"
#include "TeskNotify.h"
#include "TeskPanes.h"
#include "TeskRequests.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fakes {

using Log = std::vector<std::string>;

// Only the length of a body goes into the log, after a leading space so that it can follow a
// call's name. Two bodies of equal length with different contents give the same line.
inline std::string Len(const NotifyBody& body)
{
    return " len=" + std::to_string(body.Length());
}

// Identifies a record by its user id alone; a test that cares about the name, chair or flags has
// to look at the record itself.
inline std::string User(const PlayerRecord& r)
{
    return " user=" + std::to_string(r.nUserId);
}

// A seated player's record at table 5 (portrait chair + 1, clothing 1).
inline PlayerRecord Seat(int nUserId, int nChair, const char* pszName, int nFlags = 0)
{
    // All fields start at zero, so those not set below read as 0 or as empty text.
    PlayerRecord r = {};
    r.nUserId = nUserId;
    r.nChairNo = nChair;
    r.nTableNo = 5;
    r.nFlags = nFlags;
    // Chair 0 gets portrait 1 and chair 3 gets portrait 4, so a portrait here is not 0 for a real
    // chair.
    r.nPortrait = nChair + 1;
    r.nClothing = 1;
    // Copies at most size - 1 bytes. The last byte keeps its zero from the initialiser, so a name
    // that is too long is cut but still terminated.
    std::strncpy(r.szName, pszName, sizeof r.szName - 1);
    return r;
}

// A body under construction: ints and texts at byte offsets.
struct Bytes {
    // The bytes built so far. The size is the furthest end written or the size given at the start,
    // whichever is larger.
    std::vector<BYTE> v;
    // Starts with n zero bytes, which fixes a minimum length for a record whose tail stays unset.
    explicit Bytes(size_t n = 0) : v(n) {}
    // Stores the four bytes in the machine's own order. Returning the object lets calls be
    // chained: Bytes().Int(0, 7).Int(8, 9) is 12 bytes long, with zeros at offsets 4 to 7.
    Bytes& Int(int nOffset, int32_t x)
    {
        Grow(nOffset + 4);
        // The address is taken after Grow, because a resize may move the buffer. Copying bytes
        // also allows offsets that are not multiples of four.
        std::memcpy(&v[nOffset], &x, 4);
        return *this;
    }
    // The text's bytes, without a zero unless the field has room after it.
    Bytes& Text(int nOffset, const char* s)
    {
        size_t n = std::strlen(s);
        // Room is made for the characters only. Bytes().Text(0, "abc") is 3 bytes with no
        // terminator, while Bytes(8).Text(0, "abc") has zeros at offsets 3 to 7.
        Grow(nOffset + n);
        std::memcpy(&v[nOffset], s, n);
        return *this;
    }
    // Copies n bytes of a ready-made record to the offset, overwriting what an earlier call put
    // there; p must point to at least n readable bytes.
    Bytes& Raw(int nOffset, const void* p, size_t n)
    {
        Grow(nOffset + n);
        std::memcpy(&v[nOffset], p, n);
        return *this;
    }
    // Only lengthens the body and never cuts it, so the fields may be written in any order. New
    // bytes are zero, including a gap before the offset being written.
    void Grow(size_t n)
    {
        if (v.size() < n)
            v.resize(n);
    }
    // An empty body gives a null pointer together with size 0. The pointer is good only until a
    // later call makes the vector grow.
    const BYTE* data() const { return v.empty() ? nullptr : v.data(); }
    int size() const { return (int)v.size(); }
};

// The table pane as a recorder. Each void method adds one line and changes nothing else, while the
// two state queries answer from flags the test sets and add no line, so how often the code asks
// does not disturb the expected sequence.
class Table : public ITableView {
public:
    // Keeps a reference to the caller's log, which must outlive the pane.
    explicit Table(Log& log) : m_log(log) {}
    // The answer of IsDealing; no recorded call changes it, so OnNewGame leaves it as the test set
    // it.
    BOOL bDealing = FALSE;
    // The answer of IsGameRunning. State::IsGamePlaying reads it too once State::pTable points to
    // this pane.
    BOOL bRunning = FALSE;

    void OnSeatEntered(const PlayerRecord& p) override { Add("table.OnSeatEntered" + User(p)); }
    void OnSeatLeft(const PlayerRecord& p) override { Add("table.OnSeatLeft" + User(p)); }
    void ResetSeatCodeNames() override { Add("table.ResetSeatCodeNames"); }
    void ShowPhoneQrCode(const NotifyBody& b) override { Add("table.ShowPhoneQrCode" + Len(b)); }
    void OnSeatMemberChanged(const NotifyBody& b) override { Add("table.OnSeatMemberChanged" + Len(b)); }
    void CleanUpTable() override { Add("table.CleanUpTable"); }
    void OnTableChanged(const NotifyBody& b) override { Add("table.OnTableChanged" + Len(b)); }
    void OnMemberAmulet(const NotifyBody& b) override { Add("table.OnMemberAmulet" + Len(b)); }
    void OnSafeBoxTransfer(const NotifyBody& b) override { Add("table.OnSafeBoxTransfer" + Len(b)); }
    void OnPlayerNames() override { Add("table.OnPlayerNames"); }
    void OnClothingChanged(const NotifyBody& b) override { Add("table.OnClothingChanged" + Len(b)); }
    void OnLotteryStatus(const NotifyBody& b) override { Add("table.OnLotteryStatus" + Len(b)); }
    void OnLotteryStatusEx(const NotifyBody& b) override { Add("table.OnLotteryStatusEx" + Len(b)); }
    void OnLotteryDraw(const NotifyBody& b) override { Add("table.OnLotteryDraw" + Len(b)); }
    void OnLotteryBroadcast(const NotifyBody& b) override { Add("table.OnLotteryBroadcast" + Len(b)); }
    void OnSystemText(const NotifyBody& b) override { Add("table.OnSystemText" + Len(b)); }
    void SetupIdleLimit() override { Add("table.SetupIdleLimit"); }
    void StopIdleTimer() override { Add("table.StopIdleTimer"); }
    BOOL IsGameRunning() override { return bRunning; }

    void OnPlayerReady(const NotifyBody& b) override { Add("table.OnPlayerReady" + Len(b)); }
    void OnNewGame() override { Add("table.OnNewGame"); }
    void OnGameResult(const GameResultRecord& r) override
    {
        // Of the result only the finish flags are logged, as a decimal number: 0x10 appears as 16.
        Add("table.OnGameResult flags=" + std::to_string(r.dwFinishFlags));
    }
    void OnTableReset() override { Add("table.OnTableReset"); }
    void OnSeeCardsChanged(const NotifyBody& b) override { Add("table.OnSeeCardsChanged" + Len(b)); }
    // Throws and passes also carry the chair, so a test can tell whose move arrived when the
    // lengths are equal.
    void OnCardsThrown(const NotifyBody& b) override { Add("table.OnCardsThrown" + Len(b) + Chair(b)); }
    void OnSeatCardsRevealed(const NotifyBody& b) override { Add("table.OnSeatCardsRevealed" + Len(b)); }
    void OnCardsShown(const NotifyBody& b) override { Add("table.OnCardsShown" + Len(b)); }
    void OnPassed(const NotifyBody& b) override { Add("table.OnPassed" + Len(b) + Chair(b)); }
    void OnSeatFlags(const NotifyBody& b) override { Add("table.OnSeatFlags" + Len(b)); }
    void OnSeatGains(const NotifyBody& b) override { Add("table.OnSeatGains" + Len(b)); }
    void OnHandOpened(const NotifyBody& b) override { Add("table.OnHandOpened" + Len(b)); }
    void OnMemberSkillUsed(const NotifyBody& b) override { Add("table.OnMemberSkillUsed" + Len(b)); }
    void ShowExchangeButton(const NotifyBody& b) override { Add("table.ShowExchangeButton" + Len(b)); }
    void OnTicketsGained(const NotifyBody& b) override { Add("table.OnTicketsGained" + Len(b)); }
    BOOL IsDealing() override { return bDealing; }
    void EnableStartButton(BOOL b) override { Add("table.EnableStartButton " + std::to_string(b)); }
    void SetClosingFlag() override { Add("table.SetClosingFlag"); }
    // Both values are written as numbers, so seat 2 with TRUE ends in " 2 1".
    void ShowMemberMark(int s, BOOL b) override { Add("table.ShowMemberMark " + std::to_string(s) + " " + std::to_string(b)); }
    void MarkSeatReady(int s) override { Add("table.MarkSeatReady " + std::to_string(s)); }
    void SetReadyMarksFlag() override { Add("table.SetReadyMarksFlag"); }
    void RedrawSeatPlate(int s) override { Add("table.RedrawSeatPlate " + std::to_string(s)); }
    void RepaintTable() override { Add("table.RepaintTable"); }
    // Whether the offer dialogs have windows.
    BOOL bOfferWindows = TRUE;
    BOOL OnOfferResult(int k) override
    {
        // The line is written whichever answer follows, so a test sees the attempt even when no
        // window took the result.
        Add("table.OnOfferResult " + std::to_string(k));
        return bOfferWindows;
    }

private:
    // Takes the chair from Word(1) of the body, so a body used with OnCardsThrown or OnPassed
    // should have its chair there.
    static std::string Chair(const NotifyBody& b) { return " chair=" + std::to_string(b.Word(1)); }
    void Add(const std::string& s) { m_log.push_back(s); }
    Log& m_log;
};

// The chat pane as a recorder. Texts are logged in full, records by user id and bodies by length;
// nothing is kept apart from the log lines.
class Chat : public IChatView {
public:
    explicit Chat(Log& log) : m_log(log) {}
    // The logged name is the shorter "chat.Append", which expected sequences must use. The text is
    // appended to a std::string, so it must not be null.
    void AppendChatMarkup(LPCTSTR s) override { Add(std::string("chat.Append ") + s); }
    void AddNoticeText(LPCTSTR s) override { Add(std::string("chat.AddNoticeText ") + s); }
    void AddWatcherJoinLine(const PlayerRecord& p) override { Add("chat.AddWatcherJoinLine" + User(p)); }
    void AddWatcherLeaveLine(const PlayerRecord& p) override { Add("chat.AddWatcherLeaveLine" + User(p)); }
    void ShowUserChat(const NotifyBody& b) override { Add("chat.ShowUserChat" + Len(b)); }
    void ShowChatNotice(const NotifyBody& b) override { Add("chat.ShowChatNotice" + Len(b)); }
    void AddSafeBoxTransferLine(const NotifyBody& b) override { Add("chat.AddSafeBoxTransferLine" + Len(b)); }
    void AddRechargeLine(const NotifyBody& b) override { Add("chat.AddRechargeLine" + Len(b)); }
    void AddGameScoreLine(const NotifyBody& b) override { Add("chat.AddGameScoreLine" + Len(b)); }
    void AddTableChangedLine(const NotifyBody& b) override { Add("chat.AddTableChangedLine" + Len(b)); }
    void AddCallPlayerLine(const NotifyBody& b) override { Add("chat.AddCallPlayerLine" + Len(b)); }
    void AddUserEnterTableLine(const PlayerRecord& p) override { Add("chat.AddUserEnterTableLine" + User(p)); }
    void AddUserLeaveTableLine(const PlayerRecord& p) override { Add("chat.AddUserLeaveTableLine" + User(p)); }
    void AddRandomTableLine(const NotifyBody& b) override { Add("chat.AddRandomTableLine" + Len(b)); }
    void AddMemberAmuletLine(const NotifyBody& b) override { Add("chat.AddMemberAmuletLine" + Len(b)); }
    void AddPlayerNamesLine(const NotifyBody& b) override { Add("chat.AddPlayerNamesLine" + Len(b)); }
    void AddClothingLine(const NotifyBody& b) override { Add("chat.AddClothingLine" + Len(b)); }
    void AddMemberChangedLine(const NotifyBody& b) override { Add("chat.AddMemberChangedLine" + Len(b)); }
    void AddLotteryStatusLine(const NotifyBody& b) override { Add("chat.AddLotteryStatusLine" + Len(b)); }
    void AddLotteryStatusExLine(const NotifyBody& b) override { Add("chat.AddLotteryStatusExLine" + Len(b)); }
    void AddLotteryDrawLine(const NotifyBody& b) override { Add("chat.AddLotteryDrawLine" + Len(b)); }
    void AddLotteryBroadcastLine(const NotifyBody& b) override { Add("chat.AddLotteryBroadcastLine" + Len(b)); }
    void AddSystemTextLine(const NotifyBody& b) override { Add("chat.AddSystemTextLine" + Len(b)); }
    void AddRoundLine() override { Add("chat.AddRoundLine"); }
    // The bare user id follows the name, without the "user=" that records get.
    void AddStartedLine(int u) override { Add("chat.AddStartedLine " + std::to_string(u)); }
    void AddSeeCardsLine(const NotifyBody& b) override { Add("chat.AddSeeCardsLine" + Len(b)); }

private:
    void Add(const std::string& s) { m_log.push_back(s); }
    Log& m_log;
};

// The player list as a recorder. Its lines start with "list.", not with the class name. Adding or
// removing a row is only logged and does not touch the rows that HasUserRow searches.
class Players : public IPlayerView {
public:
    explicit Players(Log& log) : m_log(log) {}
    void AddWatcherRow(const PlayerRecord& p) override { Add("list.AddWatcherRow" + User(p)); }
    // The interface passes a record that may be changed; this fake leaves it as it is.
    void RemoveWatcherRow(PlayerRecord& p) override { Add("list.RemoveWatcherRow" + User(p)); }
    void ApplyGameResult(const NotifyBody& b) override { Add("list.ApplyGameResult" + Len(b)); }
    void InsertPlayerRow(const PlayerRecord& p) override { Add("list.InsertPlayerRow" + User(p)); }
    void RemovePlayerRow(int u) override { Add("list.RemovePlayerRow " + std::to_string(u)); }
    void ApplyScoresUpdate(const NotifyBody& b) override { Add("list.ApplyScoresUpdate" + Len(b)); }
    void ReloadSeatRows() override { Add("list.ReloadSeatRows"); }
    void ReloadSeatRowsOnTableChange() override { Add("list.ReloadSeatRowsOnTableChange"); }
    void ApplySafeBoxTransfer(const NotifyBody& b) override { Add("list.ApplySafeBoxTransfer" + Len(b)); }
    void ApplyRecharge(const NotifyBody& b) override { Add("list.ApplyRecharge" + Len(b)); }
    void ApplyGameScore(const NotifyBody& b) override { Add("list.ApplyGameScore" + Len(b)); }
    void ApplyWealthSet(const NotifyBody& b) override { Add("list.ApplyWealthSet" + Len(b)); }
    void OnSystemText(const NotifyBody& b) override { Add("list.OnSystemText" + Len(b)); }
    void OnClothingChanged(const NotifyBody& b) override { Add("list.OnClothingChanged" + Len(b)); }
    void OnMemberChanged(const NotifyBody& b) override { Add("list.OnMemberChanged" + Len(b)); }
    void OnLotteryStatus(const NotifyBody& b) override { Add("list.OnLotteryStatus" + Len(b)); }
    void OnLotteryStatusEx(const NotifyBody& b) override { Add("list.OnLotteryStatusEx" + Len(b)); }
    void OnLotteryDraw(const NotifyBody& b) override { Add("list.OnLotteryDraw" + Len(b)); }
    void OnLotteryBroadcast(const NotifyBody& b) override { Add("list.OnLotteryBroadcast" + Len(b)); }
    void ShowSeeCardsRequest(int u) override { Add("list.ShowSeeCardsRequest " + std::to_string(u)); }
    void ShowQuitRequest(int u, LPCTSTR r) override
    {
        // The reason comes last and unquoted, so an empty one leaves the line ending in a space.
        Add("list.ShowQuitRequest " + std::to_string(u) + " " + r);
    }
    // The users that have a row.
    std::vector<int> rows;
    // Answers from the list the test filled and logs nothing. With the list empty, no user has a
    // row.
    BOOL HasUserRow(int u) override { return std::find(rows.begin(), rows.end(), u) != rows.end(); }
    void ShowRowLevelAndScore(int u, LPCTSTR l, int n) override
    {
        // Logged for any user id; the fake does not check that the user has a row.
        Add("list.ShowRowLevelAndScore " + std::to_string(u) + " " + l + " " + std::to_string(n));
    }

private:
    void Add(const std::string& s) { m_log.push_back(s); }
    Log& m_log;
};

// The props pane as a recorder with a single call, logged by the length of the body.
class Props : public IPropsView {
public:
    explicit Props(Log& log) : m_log(log) {}
    void OnPropBuyResult(const NotifyBody& b) override { m_log.push_back("props.OnPropBuyResult" + Len(b)); }

private:
    Log& m_log;
};

// The advert pane as a recorder. Round results are logged by their finish flags in the same form
// as the table's line, so both can be compared for one result.
class Advert : public IAdvertView {
public:
    explicit Advert(Log& log) : m_log(log) {}
    void AddRoundRecord(const GameResultRecord& r) override
    {
        m_log.push_back("advert.AddRoundRecord flags=" + std::to_string(r.dwFinishFlags));
    }
    void AddBoardRow(const PlayerRecord& p) override { m_log.push_back("advert.AddBoardRow" + User(p)); }
    void RemoveBoardRow(const PlayerRecord& p) override { m_log.push_back("advert.RemoveBoardRow" + User(p)); }
    void ReloadBoardRows() override { m_log.push_back("advert.ReloadBoardRows"); }
    // Address and link text are logged exactly as passed and nothing is opened; a null pointer is
    // not allowed here.
    void NavigateTo(LPCTSTR s) override { m_log.push_back(std::string("advert.NavigateTo ") + s); }
    void ClickLinkByText(LPCTSTR s) override { m_log.push_back(std::string("advert.ClickLinkByText ") + s); }

private:
    Log& m_log;
};

// The main frame's getters; a pane is there while its flag is set.
class Frame : public IGameFrame, public ITeskPanes {
public:
    // The panes are declared before m_log and are therefore built first. They must take the
    // parameter, as m_log is not yet bound at that point.
    explicit Frame(Log& log) : table(log), chat(log), players(log), props(log), advert(log), m_log(log) {}
    Table table;
    Chat chat;
    Players players;
    Props props;
    Advert advert;
    bool bTable = true, bChat = true, bPlayers = true, bProps = true, bAdvert = true;
    // A real table pane under test in place of the recording one.
    ITableView* pTableView = nullptr;

    // The three getters of the other interface go through the view getters below, so both
    // interfaces hand out the same object and follow the same flags.
    IGameTablePane* GetTablePane() override { return GetTableView(); }
    IGameChatPane* GetChatPane() override { return GetChatView(); }
    IGamePlayerPane* GetPlayerPane() override { return GetPlayerView(); }
    // Only recorded: bTable keeps its value, so the table pane does not appear or vanish because
    // of this call.
    void SetTableOpen(BOOL b) override { m_log.push_back("frame.SetTableOpen " + std::to_string(b)); }
    // The flag is tested first: with bTable false the result is null even if pTableView is set.
    // Otherwise a pane set by the test goes before the recording one.
    ITableView* GetTableView() override { return !bTable ? nullptr : pTableView ? pTableView : &table; }
    IChatView* GetChatView() override { return bChat ? &chat : nullptr; }
    IPlayerView* GetPlayerView() override { return bPlayers ? &players : nullptr; }
    IPropsView* GetPropsView() override { return bProps ? &props : nullptr; }
    IAdvertView* GetAdvertView() override { return bAdvert ? &advert : nullptr; }

private:
    Log& m_log;
};

// The application state: "a game runs" is the table's clock, as in the
// client; the game buffer is the table state's.
class State : public CGameState {
public:
    // Both references are kept, so the log and the table state must outlive this object.
    State(Log& log, CTableState& table) : CGameState("Tesk", 31324, 11, 3), m_log(log), m_table(table) {}
    // Null until the test sets it, since Host does not do so; till then no game counts as running,
    // whatever the table's bRunning says.
    IGameTablePane* pTable = nullptr;
    // Turns the pane's answer into exactly 0 or 1, and gives 0 without a pane.
    int IsGamePlaying() override { return pTable && pTable->IsGameRunning() ? 1 : 0; }
    // Buffer and size both come from the table state, so what is written through the application
    // state is seen there, and the two always belong together.
    BYTE* GetGameBuffer() override { return m_table.GetGameBuffer(); }
    int GetGameBufferSize() override { return m_table.GetGameBufferSize(); }
    void LoadSeatPortraits() override { m_log.push_back("app.LoadSeatPortraits"); }

private:
    Log& m_log;
    CTableState& m_table;
};

// One request as the port saw it, and what it answers.
struct Request {
    int nId;
    std::vector<BYTE> body;
    BOOL bWait;
    // Reads four bytes in the machine's order. With a body of 8 bytes, offset 4 is the last that
    // fits and offset 5 gives 0; a test that expects 0 should check the body's size as well.
    int32_t Int(int nOffset) const
    {
        int32_t v = 0;
        if (nOffset + 4 <= (int)body.size())
            std::memcpy(&v, &body[nOffset], 4);
        return v;
    }
};
// What the port gives back for one request id. With bOk FALSE only the text is used; code and body
// count only for a waited request that succeeds.
struct Answer {
    BOOL bOk = TRUE;
    int nCode = 10;
    std::vector<BYTE> body;
    CString strText;
};

// SendRequest records and answers from its table (default: TRUE, code 10
// and no body for a waited request, TRUE and code 0 for an unwaited one).
class Port : public IRequestPort {
public:
    Port(Log& log, CGameState& state) : m_log(log), m_state(state) {}
    // Grows in call order and is not emptied by the port, so counts run over the whole life of the
    // host unless the test clears it.
    std::vector<Request> sent;
    // Keyed by request id. An entry is not used up by a request: it answers each later one with
    // the same id until the test changes it.
    std::map<int, Answer> answers;

    // Records first, then answers, so refused requests are in the log too. nLength goes in as the
    // length of the request and comes out as the length of the answer.
    BOOL SendRequest(CString& strText, int nRequestId, int& nLength, void* pBody, int& nCode, void*& pAnswer,
                     BOOL bWait) override
    {
        const BYTE* p = static_cast<const BYTE*>(pBody);
        // Must come before nLength is cleared below. A null body is fine with length 0, as the
        // range is then empty.
        sent.push_back({nRequestId, std::vector<BYTE>(p, p + nLength), bWait});
        m_log.push_back("send " + std::to_string(nRequestId) + " len=" + std::to_string(nLength) +
                        " wait=" + std::to_string(bWait));
        // Clears the outputs before any return, so a refused or unwaited request leaves no answer,
        // length 0 and code 0.
        pAnswer = nullptr;
        nLength = 0;
        nCode = 0;
        Answer a;
        // A lookup with find adds no entry for an unknown id; the defaults of Answer then apply.
        auto it = answers.find(nRequestId);
        if (it != answers.end())
            a = it->second;
        // Tested before bWait, so a test can make an unwaited request fail as well.
        if (!a.bOk) {
            strText = a.strText;
            return FALSE;
        }
        // An unwaited success ignores the prepared code, text and body and leaves the caller's
        // text untouched.
        if (!bWait)
            return TRUE;
        nCode = a.nCode;
        strText = a.strText;
        if (!a.body.empty()) {
            // A fresh array for each answer, to which the port keeps no pointer. Freeing it falls
            // to the receiver, with delete[]; the prepared body stays intact for the next request.
            BYTE* copy = new BYTE[a.body.size()];
            std::memcpy(copy, a.body.data(), a.body.size());
            pAnswer = copy;
            nLength = (int)a.body.size();
        }
        return TRUE;
    }
    // The identity comes from the real game state, so it follows the launch line the test applied
    // there.
    void GetRequestIdentity(RequestIdentity& me) override { m_state.GetRequestIdentity(me); }

private:
    Log& m_log;
    CGameState& m_state;
};

// Owns the log and all the fakes and wires them together, so panes, port, state and host write
// into one sequence. The members are built in the order they are declared, and the later ones hold
// references to the earlier ones, so that order must stay.
class Host : public ITeskHost {
public:
    Log log;
    CTableState tableState;
    State state{log, tableState};
    Frame frame{log};
    Port port{log, state};
    // Gets the host while it is still being constructed; as it comes after the log, states, frame
    // and port, those are already built.
    CTeskRequests requests{port, *this};
    // Clearing it makes both GetFrame and GetTeskPanes return null, as if there were no main
    // window; the frame object itself stays.
    bool bFrame = true;
    BOOL bRejectSeeCards = FALSE;

    CGameState& GetGameState() override { return state; }
    IGameFrame* GetFrame() override { return bFrame ? &frame : nullptr; }
    void ShowNotice(LPCTSTR t, int s, int h) override
    {
        // The two numbers come before the text, unlike in the parameter list, so a text with
        // spaces cannot blur them.
        Add("notice " + std::to_string(s) + " " + std::to_string(h) + " " + t);
    }
    void ShowLinkNotice(LPCTSTR t, LPCTSTR l, int s) override
    {
        // The brackets mark where text and link begin and end, so an empty one still shows as [].
        Add("link-notice " + std::to_string(s) + " [" + t + "] [" + l + "]");
    }
    void HideStatusText() override { Add("host.HideStatusText"); }
    void CloseChannel() override { Add("host.CloseChannel"); }
    void RelayToHall(int v) override { Add("host.RelayToHall " + std::to_string(v)); }
    void PlayGameSound(int id, int f) override { Add("host.PlayGameSound " + std::to_string(id) + " " + std::to_string(f)); }
    // Logged under the shorter name "host.LoadPortrait"; no image is loaded.
    void LoadPortraitImage(int n) override { Add("host.LoadPortrait " + std::to_string(n)); }
    void OnSeatWealthChanged(const NotifyBody& b) override { Add("host.OnSeatWealthChanged" + Len(b)); }
    CTableState& GetTableState() override { return tableState; }
    // The same Frame object as in GetFrame, seen through its other interface.
    ITeskPanes* GetTeskPanes() override { return bFrame ? &frame : nullptr; }
    CTeskRequests& GetRequests() override { return requests; }
    // Answers from the test's flag and leaves no line in the log.
    BOOL IsRejectingSeeCardsAsk() override { return bRejectSeeCards; }
    void BringMainWindowToFront() override { Add("host.BringMainWindowToFront"); }

private:
    void Add(const std::string& s) { log.push_back(s); }
};

} // namespace fakes
