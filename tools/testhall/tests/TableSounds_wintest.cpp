// The table's sounds end to end: the client in a program folder of its own
// with the 1.x stand-in bass.dll, which logs each sample it loads and
// plays, plays a whole game against the computer players (the one on chair
// 1 female). Each play and pass the server logged sounds the voice and the
// effect its chair, its cards, the play before and the seat's ten-cards
// mark call for (random picks as sets), "open.mp3" follows the deal, and
// with Silence set nothing sounds.
#include "TableGame.h"

#include "CardVoice.h"
#include "TableRules.h"

#include <fstream>

using namespace tablegame;

namespace {

const int kFemaleChair = 1;

// One play or pass of the server's log.
struct ServerPlay {
    int nChair = -1;
    bool bPass = false;
    DWORD dwType = 0;
    std::vector<int> ids;
    bool bLead = false;
    int nLeft = 0;
};

// Returns the text after " key=" up to the next space, or an empty string when the key is absent.
// The space in the search keeps a key from matching the tail of a longer one, so a field at the
// very start of a line is not found. For the last field the count runs past the end and substr
// stops at the end of the line.
std::string Field(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// Keeps the accepted throws and passes in the log's order. std::stoi throws on an empty string, so
// such a line must carry "chair", and a throw "left" too; a pass keeps the defaults of the other
// members.
std::vector<ServerPlay> ServerPlays(const std::string& log)
{
    std::vector<ServerPlay> plays;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const bool bThrow = line.find(" throw ") != std::string::npos;
        const bool bPass = line.find(" pass ") != std::string::npos;
        if ((!bThrow && !bPass) || line.find(" accepted") == std::string::npos)
            continue;
        ServerPlay p;
        p.nChair = std::stoi(Field(line, "chair"));
        p.bPass = bPass;
        if (bThrow) {
            // The type is logged in hexadecimal, hence base 16.
            p.dwType = std::stoul(Field(line, "type"), nullptr, 16);
            p.ids = Ids(Field(line, "ids"));
            p.bLead = Field(line, "lead") == "1";
            p.nLeft = std::stoi(Field(line, "left"));
        }
        plays.push_back(p);
    }
    return plays;
}

// The files the stand-in was asked to play, in order, relative to the
// client's skin folder.
std::vector<std::string> PlayedSounds(const std::string& strLogPath)
{
    const std::string skin = "skins\\skin1\\";
    std::vector<std::string> played;
    std::map<std::string, std::string> samples;  // handle -> file
    std::ifstream in(strLogPath);
    std::string line;
    while (std::getline(in, line)) {
        // The handle is the rest of a load line, so a trailing carriage return would become part
        // of the map key and the play line's handle would no longer match it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 16, "BASS_SampleLoad(") == 0) {
            // The file is the call's second argument, between the first two ", ".
            const size_t a = line.find(", ") + 2, b = line.find(", ", a);
            std::string file = line.substr(a, b - a);
            const size_t at = file.find(skin);
            if (at != std::string::npos)
                file = file.substr(at + skin.size());
            // The result after the last " = " is the key. A handle that is returned again takes
            // its newest file, which is right for the plays that follow.
            samples[line.substr(line.rfind(" = ") + 3)] = file;
        } else if (line.compare(0, 18, "BASS_SamplePlayEx(") == 0) {
            // The handle is the first argument, compared as text. One with no load line before it
            // yields an empty name, not a skipped entry.
            played.push_back(samples[line.substr(18, line.find(',') - 18)]);
        }
    }
    return played;
}

// Picks i for every random choice.
class FixedPick : public IVoiceRandom {
public:
    explicit FixedPick(int n) : m_n(n) {}
    // Clamped to the last choice: with n = 2, the picks 0, 1, 2, 3 give 0, 1, 1, 1, so counting i
    // upwards reaches each choice.
    int Below(int n) override { return m_n < n ? m_n : n - 1; }

private:
    int m_n;
};

using Alternatives = std::vector<std::set<std::string>>;

// What a play sounds: for each sound the files its random picks allow.
Alternatives ExpectedSounds(const ServerPlay& p, DWORD dwBeatType, BOOL& bMark)
{
    const int nSex = VoiceSexOf(p.nChair == kFemaleChair ? 1 : 0);
    Alternatives out;
    if (p.bPass) {
        std::set<std::string> any;
        for (int i = 0; i < 3; ++i) {
            FixedPick pick(i);
            any.insert(std::string(PassVoiceFile(nSex, FALSE, pick)));
        }
        return {any};
    }
    CTableRules rules;
    PlayRecord rec = {};
    std::vector<int> ids = p.ids;
    // The ids are padded with -1 to a full hand, while the count passed below stays that of the
    // cards thrown.
    ids.resize(HAND_SIZE, -1);
    // Worked out again from the cards, which also fills rec with the value the voice depends on.
    const DWORD dwType = rules.RecognizeCards(static_cast<int>(p.ids.size()), ids.data(), &rec);
    const CardVoicePlay play = {dwType, static_cast<int>(p.ids.size()), rec.nValue, p.nLeft, dwBeatType,
                                p.bLead};
    BOOL bMarkAfter = bMark;
    for (int i = 0; i < 4; ++i) {
        FixedPick pick(i);
        // Each pick starts from the mark as it stood before the play; otherwise the first run's
        // change would alter the runs after it.
        BOOL bTry = bMark;
        const std::vector<CString> files = CardVoiceFiles(play, nSex, FALSE, bTry, pick);
        // Position k is the same sound in each run, so its alternatives gather in one set.
        out.resize(files.size());
        for (size_t k = 0; k < files.size(); ++k)
            out[k].insert(std::string(files[k]));
        bMarkAfter = bTry;
    }
    bMark = bMarkAfter;
    return out;
}

class TableSounds : public TableGameTest {
protected:
    TableSounds() { strClientFolder = ProgramFolder() + "voiced\\"; }
    void SetUp() override
    {
        TableGameTest::SetUp();
        server.Say("botsex " + std::to_string(kFemaleChair) + " 1");
        m_strBassLog = strClientFolder + "bass.log";
        // Lines left by an earlier run would be counted as this game's sounds.
        DeleteFileA(m_strBassLog.c_str());
        // A child process inherits the environment when it is created, so this has to come before
        // the client starts.
        SetEnvironmentVariableA("BASS_STANDIN_LOG", m_strBassLog.c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("BASS_STANDIN_LOG", nullptr);
        // The setting stays in the ini file after the test, so it is put back here.
        SetSilence(0);
        TableGameTest::TearDown();
    }
    void SetSilence(int n)
    {
        WritePrivateProfileStringA("GAMESET", "Silence", n ? "1" : "0", (strClientFolder + "Tesk.ini").c_str());
    }
    std::string BassLog() const
    {
        std::ifstream in(m_strBassLog);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Played() { return PlayedSounds(m_strBassLog); }

    std::string m_strBassLog;
};

} // namespace

TEST_F(TableSounds, AWholeGameSoundsEveryPlayAsItsChairAndCardsCallFor)
{
    SetSilence(0);
    StartToTable();
    StartGame();
    ServerTable t;
    int nTurns = 0;
    while (WaitOwnTurn(t)) {
        PlayTurn(t);
        if (HasFatalFailure())
            return;
        ASSERT_LT(++nTurns, 200) << "the game does not end";
    }
    const std::vector<ServerPlay> plays = ServerPlays(server.Log());
    ASSERT_GT(plays.size(), 20u);
    // The last play's voice comes after the server logged it.
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return BassLog().find("BASS_SamplePlayEx") != std::string::npos; }));

    // The client's card sounds, play by play.
    std::vector<std::string> sounds;
    const std::vector<std::string> all = Played();
    // When "open.mp3" is absent this equals all.size(), which the next check catches.
    const size_t nOpen = std::find(all.begin(), all.end(), "open.mp3") - all.begin();
    ASSERT_LT(nOpen, all.size()) << BassLog();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].compare(0, 10, "CardSound\\") == 0) {
            EXPECT_GT(i, nOpen) << "a card sound before the deal's end";
            sounds.push_back(all[i]);
        }
    Alternatives want;
    BOOL bMark[4] = {};
    // The type of the last throw by another chair. Passes and own throws leave it: if chair 1
    // throws, chair 2 passes and the own chair plays, the own play is still measured against chair
    // 1's type.
    DWORD dwLastOther = 0;
    int nSilent = 0, nFemale = 0;
    for (const ServerPlay& p : plays) {
        const bool bOwn = p.nChair == kOwnChair;
        // For the other chairs the play's own type is handed over as the one to beat.
        const DWORD dwBeat = bOwn ? dwLastOther : p.dwType;
        const Alternatives one = ExpectedSounds(p, dwBeat, bMark[p.nChair]);
        nSilent += !p.bPass && one.empty();
        // One file of each set is enough to tell the voice; the sets hold at least one, as each
        // pick inserted its file.
        for (const auto& alt : one)
            nFemale += alt.begin()->find("female_") != std::string::npos;
        // Flattened to one entry per sound: a silent play adds none, and one with two sounds adds
        // two in a row.
        want.insert(want.end(), one.begin(), one.end());
        if (!p.bPass && !bOwn)
            dwLastOther = p.dwType;
    }
    EXPECT_GE(nSilent, 1) << "a seat's first play down to ten cards";
    EXPECT_GT(nFemale, 0);
    // Must stop the test on a mismatch, because the loop below indexes both lists by want's size.
    ASSERT_EQ(want.size(), sounds.size()) << BassLog();
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(want[i].count(sounds[i]), 1u) << i << ": " << sounds[i] << " for " << *want[i].begin();

    HWND hContinue = nullptr;
    ASSERT_TRUE(hall.PumpUntil(20000, [&] {
        return (hContinue = FindClientControl(hall.GetClientProcessId(), IDC_CONTINUE).hControl) != nullptr;
    }));
    ClickWindow(hContinue);
    ASSERT_TRUE(hall.PumpUntil(10000, [&] { return Shown(IDC_START); }));
    Close();
    ASSERT_TRUE(hall.WaitClientExit(20000)) << ClientLog(strClientFolder);
}

TEST_F(TableSounds, WithSilenceNothingSounds)
{
    SetSilence(1);
    StartToTable();
    StartGame();
    ServerTable t;
    for (int nTurns = 0; nTurns < 3 && WaitOwnTurn(t); ++nTurns) {
        PlayTurn(t);
        if (HasFatalFailure())
            return;
    }
    // Own turn, three other chairs, own turn, three others, own turn makes nine entries, so there
    // were plays that could have sounded.
    ASSERT_GT(ServerPlays(server.Log()).size(), 6u);
    const std::string log = BassLog();
    // Without this an empty or missing log would pass the two checks below.
    EXPECT_NE(log.find("BASS_Init("), std::string::npos) << "the library is there";
    EXPECT_EQ(log.find("BASS_SampleLoad"), std::string::npos) << log;
    EXPECT_EQ(log.find("BASS_SamplePlayEx"), std::string::npos) << log;
    CloseRunningClient();
}
