// Chat at the table: which chat lines voice which phrases and raise which
// bubble, the chat message's body, the bubble's 7 s and the own quick
// phrases, through a host that records what the pane is asked; the sound
// files' folder and the silence setting.
#include "TableChat.h"

#include "QuickPhrases.h"
#include "TableSounds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The own chair is shown at seat 3 and the others follow round the table: seat = (chair - 2 + 3)
// mod 4, so chair 3 lands at seat 0 and chair 1 at seat 2. The expected timer ids below depend on
// this.
const int kMe = 5000;      // chair 2, seat 3
const int kLeft = 6003;    // chair 3, seat 0, male
const int kTop = 6000;     // chair 0, seat 1, female
const int kRight = 6001;   // chair 1, seat 2, sex 2
const int kWatcher = 7001;

// A seated table of four users plus one watcher, with user kMe at chair 2. Passing 1 makes kMe a
// watcher of that chair instead of its player.
class State : public CGameState {
public:
    explicit State(int nWatcher = 0) : CGameState("Tesk", 31324, 11, 3)
    {
        CString line;
        // The fields after the user id are the table, the chair and the watcher flag. The chair
        // has to be 2 here, or the seat numbers given with the constants no longer hold.
        line.Format("1007|host|33|1|0|%d|4|2|%d|0|T|0|0|0|0", kMe, nWatcher);
        ApplyHallCommandLine(line);
        // Group 2 is what makes the chat look for a file below chatsound\group_2 before it falls
        // back to the common one.
        m_roomBlock.nVoiceGroup = 2;
        Put(2, kMe, 0);
        Put(3, kLeft, 0);
        Put(0, kTop, 1);
        Put(1, kRight, 2);
        PlayerRecord w = {};
        // The watcher is known to the state but holds no chair, which sets his case apart from
        // that of the unknown user 999.
        w.nUserId = kWatcher;
        w.nWatcher = 1;
        std::strcpy(w.szName, "w");
        AddWatcherRecord(w);
    }
    // Writes straight into the state's own record for the chair, so the user is seated without a
    // notification.
    void Put(int nChair, int nUserId, int nSex)
    {
        PlayerRecord& r = *GetSeatRecord(nChair);
        r.nUserId = nUserId;
        r.nChairNo = nChair;
        r.nSex = nSex;
        std::snprintf(r.szName, sizeof r.szName, "p%d", nChair);
    }
};

// Logs the requests in the order they arrive, so one comparison checks both what was asked and its
// order. SoundFileExists is left out of the log, hence a probe for a group file does not show in
// the expected lists.
class Host : public ITableChatHost {
public:
    std::vector<std::string> log;
    std::set<std::string> files; // sound files that exist
    // The answer SendChatEx gives. The text is logged before it is returned, so a refused send
    // still leaves a line.
    BOOL bSent = TRUE;

    void RepaintChatBubble(int nSeat) override { log.push_back("repaint " + std::to_string(nSeat)); }
    void StartPaneTimer(UINT nId, UINT nMs) override
    {
        log.push_back("timer " + std::to_string(nId) + " " + std::to_string(nMs));
    }
    void StopPaneTimer(UINT nId) override { log.push_back("stop " + std::to_string(nId)); }
    void PlaySoundFile(LPCTSTR pszName) override { log.push_back(std::string("play ") + pszName); }
    BOOL SoundFileExists(LPCTSTR pszName) override { return files.count(pszName) != 0; }
    BOOL SendChatEx(LPCTSTR pszText) override
    {
        log.push_back(std::string("send ") + pszText);
        return bSent;
    }
};

// Builds the 128-byte body: sender at offset 0, text at 48. The copy stops at 79 bytes because 48
// + 79 = 127, which leaves the last byte zero as the terminator.
std::vector<BYTE> UserChat(int nSender, const std::string& text)
{
    std::vector<BYTE> b(128);
    std::memcpy(b.data(), &nSender, 4);
    std::memcpy(b.data() + 48, text.data(), std::min<size_t>(text.size(), 79));
    return b;
}

// Takes indexes 0 to 31 only: outside them GetQuickPhrase returns null, from which a std::string
// must not be built.
std::string Phrase(int i)
{
    return GetQuickPhrase(i);
}

using Log = std::vector<std::string>;

} // namespace

TEST(QuickPhrases, PagesAndMatching)
{
    EXPECT_EQ(GetQuickPhrase(-1), nullptr);
    EXPECT_EQ(GetQuickPhrase(32), nullptr);
    EXPECT_NE(GetQuickPhrase(31), nullptr);
    // Each page has 16 phrases, so 21 is place 5 of the second page. Since the text is the same on
    // both, only the sender's sex can decide which index is meant.
    EXPECT_EQ(Phrase(5), Phrase(21));
    struct Case {
        const char* label;
        std::string text;
        int nSex;
        std::vector<int> want;
    } cases[] = {
        {"a phrase", Phrase(3), 0, {3}},
        {"the same text on page 2", Phrase(5), 1, {21}},
        {"any sex but 0 is page 2", Phrase(21), 2, {21}},
        {"page 1 text from page 2", Phrase(0), 1, {}},
        {"a prefix of two", Phrase(7).substr(0, 4), 0, {7, 8}},
        {"a phrase with more after it", Phrase(14) + "!!", 0, {14}},
        {"empty", "", 0, {}},
        {"other text", "hello", 0, {}},
    };
    // Matching works in both directions: the text may be the start of a phrase, or a phrase the
    // start of the text. The empty text is a prefix of everything and still has to match nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MatchQuickPhrases(c.text.c_str(), c.nSex), c.want);
    }
}

TEST(TableChat, StripEmptyTags)
{
    struct Case {
        const char *text, *out;
        BOOL remains;
    } cases[] = {
        {"<><z=3>", "<z=3>", TRUE}, {"<>", "", FALSE}, {"a<>b", "ab", TRUE}, {"", "", FALSE}, {"<><>", "", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts filled so that the empty results prove the output is overwritten and not just
        // left alone.
        CString out("junk");
        EXPECT_EQ(StripEmptyTags(c.text, out), c.remains);
        EXPECT_STREQ(out, c.out);
    }
}

TEST(TableChat, ChatLinesVoiceAndBubble)
{
    struct Case {
        const char* label;
        int nSender;
        std::string text;
        bool bGroupFile;
        Log want;
    } cases[] = {
        {"a phrase", kLeft, Phrase(3), false,
         {"play chatsound\\3.mp3", "timer 31 7000", "repaint 0"}},
        {"the group's own file", kLeft, Phrase(3), true,
         {"play chatsound\\group_2\\3.mp3", "timer 31 7000", "repaint 0"}},
        {"a prefix of two", kLeft, Phrase(7).substr(0, 4), false,
         {"play chatsound\\7.mp3", "play chatsound\\8.mp3", "timer 31 7000", "repaint 0"}},
        {"a female sender", kTop, Phrase(16), false, {"play chatsound\\16.mp3", "timer 32 7000", "repaint 1"}},
        {"sex 2 reads page 2", kRight, Phrase(16), false, {"play chatsound\\16.mp3", "timer 33 7000", "repaint 2"}},
        {"own line", kMe, "hi", false, {"timer 34 7000", "repaint 3"}},
        {"plain text", kLeft, "hello", false, {"timer 31 7000", "repaint 0"}},
        {"empty", kLeft, "", false, {}},
        {"empty tags only", kLeft, "<><>", false, {}},
        {"a face", kLeft, "<><z=3>", false, {}},
        {"a watcher", kWatcher, Phrase(3), false, {}},
        {"an unknown sender", 999, Phrase(3), false, {}},
    };
    // Each case gets its own state, host and chat, so no bubble or log line carries over. Where a
    // line shows, the order is sounds, then timer 31 + seat, then the repaint; kTop at seat 1
    // gives timer 32.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        State state;
        Host host;
        // Without this entry the probe fails and the common chatsound\3.mp3 is played.
        if (c.bGroupFile)
            host.files.insert("chatsound\\group_2\\3.mp3");
        CTableChat chat(state, host);
        const std::vector<BYTE> body = UserChat(c.nSender, c.text);
        chat.ShowUserChatOnTable(NotifyBody(body.data(), (int)body.size()));
        EXPECT_EQ(host.log, c.want);
        // A seat without a bubble must report an empty text, also after a line that was dropped,
        // such as the one made of empty tags.
        for (int seat = 0; seat < 4; ++seat) {
            if (!chat.IsBubbleShown(seat)) {
                EXPECT_STREQ(chat.GetBubbleText(seat), "");
            }
        }
    }
}

TEST(TableChat, ABubbleLastsSevenSecondsFromTheLastLine)
{
    State state;
    Host host;
    CTableChat chat(state, host);
    // The second line carries an empty tag to show that stripping serves only the decision whether
    // to show a bubble; the stored text keeps it.
    const std::vector<BYTE> first = UserChat(kTop, "one"), second = UserChat(kTop, "<>two");
    chat.ShowUserChatOnTable(NotifyBody(first.data(), 128));
    chat.ShowUserChatOnTable(NotifyBody(second.data(), 128));
    EXPECT_TRUE(chat.IsBubbleShown(1));
    EXPECT_STREQ(chat.GetBubbleText(1), "<>two"); // as received
    EXPECT_EQ(chat.GetFirstBubbleSeat(), 1);
    host.log.clear();
    // The bubble timers are 31 to 34, one for each seat. For 35 the chat returns FALSE and asks
    // the host nothing, as the two-line log below confirms.
    EXPECT_FALSE(chat.OnTimer(35));
    EXPECT_TRUE(chat.OnTimer(32));
    // The tick stops its own timer, since a pane timer repeats until it is stopped, and then
    // repaints the seat without the bubble.
    EXPECT_EQ(host.log, (Log{"stop 32", "repaint 1"}));
    EXPECT_FALSE(chat.IsBubbleShown(1));
    EXPECT_EQ(chat.GetFirstBubbleSeat(), -1);
}

TEST(TableChat, ChatMessagesThroughTheSamePath)
{
    struct Case {
        const char* label;
        std::string text;
        std::string bubble;
    } cases[] = {
        {"no tag", "hello", "hello"},
        {"after the first '>'", "<c=1>hi>there", "hi>there"},
        {"after one '#'", "#abc", "abc"},
        {"'#' after the tag", "<x>#ab", "ab"},
        {"two '#'", "##ab", "##ab"},
        {"too short for '#'", "#a", "#a"},
        {"cut at a whole character", std::string(90, 'a'), std::string(79, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A chat message has a 36-byte head with the sender first, and its text follows.
        // MakeTableChatBody turns this into the layout that UserChat builds.
        std::vector<BYTE> message(36);
        std::memcpy(message.data(), &kLeft, 4);
        message.insert(message.end(), c.text.begin(), c.text.end());
        message.push_back(0);
        BYTE body[TABLE_CHAT_BODY_SIZE];
        MakeTableChatBody(NotifyBody(message.data(), (int)message.size()), body);
        int32_t nSender;
        // Copied out with memcpy because a byte array need not be aligned for an int32_t.
        std::memcpy(&nSender, body, 4);
        EXPECT_EQ(nSender, kLeft);
        EXPECT_EQ(std::string((const char*)body + 48), c.bubble);
        State state;
        Host host;
        CTableChat chat(state, host);
        // The same message through the public path: kLeft sits at seat 0, and the bubble has to
        // equal the text that MakeTableChatBody gave.
        chat.ShowChatNoticeOnTable(NotifyBody(message.data(), (int)message.size()));
        EXPECT_STREQ(chat.GetBubbleText(0), c.bubble.c_str());
    }
    // "中" is two bytes: 79 bytes hold 39 of them.
    std::string wide;
    for (int i = 0; i < 45; ++i)
        wide += "\xD6\xD0";
    std::vector<BYTE> message(36);
    // These 90 bytes carry no terminating zero, so the end of the text has to come from the body's
    // size. A plain cut at 79 would keep half of the 40th character.
    message.insert(message.end(), wide.begin(), wide.end());
    BYTE body[TABLE_CHAT_BODY_SIZE];
    MakeTableChatBody(NotifyBody(message.data(), (int)message.size()), body);
    EXPECT_EQ(std::strlen((const char*)body + 48), 78u);
}

TEST(TableChat, QuickPhrasesSent)
{
    {
        State state;
        Host host;
        CTableChat chat(state, host);
        EXPECT_TRUE(chat.SendQuickPhrase(4));
        EXPECT_EQ(host.log, (Log{"send " + Phrase(4)}));
        host.bSent = FALSE;
        // Index 31 is valid, so this FALSE is the host's refusal handed back. For 32 and -1 the
        // host is not asked at all.
        EXPECT_FALSE(chat.SendQuickPhrase(31));
        host.log.clear();
        EXPECT_FALSE(chat.SendQuickPhrase(32));
        EXPECT_FALSE(chat.SendQuickPhrase(-1));
        EXPECT_TRUE(host.log.empty());
    }
    {
        State watcher(1);
        Host host;
        CTableChat chat(watcher, host);
        // A watcher is turned away before the host is reached, although the phrase index is valid.
        EXPECT_FALSE(chat.SendQuickPhrase(4));
        EXPECT_TRUE(host.log.empty());
    }
    {
        State state;
        Host host;
        CTableChat chat(state, host);
        const std::vector<BYTE> own = UserChat(kMe, "hi");
        // While the own bubble shows, further quick phrases are held off; ClearBubbles opens the
        // way again without waiting for the timer.
        chat.ShowUserChatOnTable(NotifyBody(own.data(), 128));
        host.log.clear();
        EXPECT_FALSE(chat.SendQuickPhrase(4));
        EXPECT_TRUE(host.log.empty());
        chat.ClearBubbles();
        EXPECT_TRUE(chat.SendQuickPhrase(4));
    }
}

// The table's file sounds: below the skin's folder, none while silenced.
TEST(TableSounds, BaseFolderAndSilence)
{
    // Replaces the two calls that reach the disk and the player, so the full paths can be
    // compared.
    class Recording : public CTableSounds {
    public:
        using CTableSounds::CTableSounds;
        std::vector<std::string> played, probed;
        void PlayPath(LPCTSTR p) override { played.push_back(p); }
        BOOL PathExists(LPCTSTR p) override
        {
            probed.push_back(p);
            return TRUE;
        }
    };
    // The sounds object keeps hold of these options, so setting nSilence later takes effect on the
    // next play without another call.
    TeskGameOptions options = {};
    Recording sounds(options);
    struct Case {
        const char *ini, *base;
    } cases[] = {
        {"C:\\game\\skins\\blue\\skin.ini", "C:\\game\\skins\\blue\\"},
        {"skin.ini", "C:\\game\\skins\\skin1\\"},
        {"", "C:\\game\\skins\\skin1\\"},
    };
    for (const Case& c : cases) {
        // The folder part of the ini path becomes the base. A path without a folder, or an empty
        // one, falls back to skins\skin1 below the game's folder.
        sounds.SetSkinPath(c.ini, "C:\\game\\");
        EXPECT_STREQ(sounds.GetBaseFolder(), c.base) << c.ini;
    }
    sounds.SetSkinPath("D:\\s\\skin.ini", "C:\\game\\");
    sounds.PlaySoundFile("chatsound\\3.mp3");
    EXPECT_TRUE(sounds.SoundFileExists("chatsound\\group_1\\3.mp3"));
    // Set between two plays: 3.mp3 is in the list and 4.mp3 is not. The probe list also shows that
    // PlaySoundFile does not check for the file first.
    options.nSilence = 1;
    sounds.PlaySoundFile("chatsound\\4.mp3");
    EXPECT_EQ(sounds.played, std::vector<std::string>{"D:\\s\\chatsound\\3.mp3"});
    EXPECT_EQ(sounds.probed, std::vector<std::string>{"D:\\s\\chatsound\\group_1\\3.mp3"});
}
