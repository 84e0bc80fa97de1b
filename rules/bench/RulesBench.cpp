// Speed of the rules calls as the client makes them: every operation builds
// its own rules object (a CTableRules with the room's variant, or a
// CPlayHint), reads Tesksvr.ini doing so, and is thrown away. Over a fixed
// corpus of 27-card hands and table plays, in the three variants, in
// interleaved rounds with the settings file absent, fresh (written within
// the last two seconds, so read at every construction), and settled (written an hour ago: its kept text
// serves while its size and times stay the same). Reported per
// operation: the median call, the worst call of the first pass (cold
// caches, as the player's first hint) and the worst call of any pass. The
// hint runs on the UI thread at each countdown expiry under trusteeship, so
// its worst call is held against a twentieth of a 60 Hz frame.
//
//   rules_bench [--rounds N] [--quick]
#include "PlayHint.h"
#include "TableRules.h"
#include "ZflSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Hand {
    int cards[HAND_SIZE];
};

// 60 deals of four hands per variant, a hand holding all four jokers every
// third deal, and the table plays found in those hands.
class Corpus {
public:
    Corpus(int nOptions, int nDeals)
    {
        uint64_t state = 0x9E3779B97F4A7C15ull + nOptions;
        auto next = [&state](int n) {
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            return static_cast<int>(((state * 2685821657736338717ull) >> 33) % n);
        };
        CTableRules rules;
        rules.SetRuleVariant(nOptions);
        for (int deal = 0; deal < nDeals; ++deal) {
            int deck[CARD_COUNT];
            for (int i = 0; i < CARD_COUNT; ++i)
                deck[i] = i;
            for (int i = CARD_COUNT; i > 1; --i)
                std::swap(deck[i - 1], deck[next(i)]);
            for (int chair = 0; chair < 4; ++chair) {
                Hand h;
                std::copy(deck + chair * HAND_SIZE, deck + (chair + 1) * HAND_SIZE, h.cards);
                hands.push_back(h);
            }
            // The slowest recognitions hold all four jokers.
            if (deal % 3 == 0) {
                Hand h;
                int k = 0;
                for (int j = 0; j < 4; ++j)
                    h.cards[k++] = 104 + j;
                for (int i = 0; i < CARD_COUNT && k < HAND_SIZE; ++i)
                    if (deck[i] < 104)
                        h.cards[k++] = deck[i];
                hands.push_back(h);
            }
        }
        // Windows of 1 to 15 cards of each hand sorted by value.
        for (const Hand& h : hands) {
            int sorted[HAND_SIZE];
            std::copy(h.cards, h.cards + HAND_SIZE, sorted);
            std::sort(sorted, sorted + HAND_SIZE, [&](int a, int b) {
                return rules.GetCardValueIndex(a) < rules.GetCardValueIndex(b);
            });
            for (int len = 1; len <= 15; ++len) {
                for (int at = 0; at + len <= HAND_SIZE; at += 3) {
                    Hand p;
                    std::fill(p.cards, p.cards + HAND_SIZE, -1);
                    std::copy(sorted + at, sorted + at + len, p.cards);
                    PlayRecord rec;
                    if (rules.RecognizeCards(HAND_SIZE, p.cards, &rec) != 0)
                        plays.push_back(p);
                }
            }
        }
    }

    std::vector<Hand> hands;
    std::vector<Hand> plays;
};

double NowUs()
{
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

volatile int g_sink;

enum Op { OP_RECOGNIZE, OP_CHECK, OP_HINT, OP_HINT_FORCED, OP_LEAD, OP_COUNT };
const char* const kOpNames[OP_COUNT] = {"recognize", "check play", "hint", "hint forced", "lead"};

// One call of an operation on corpus entry i, with its own object.
void RunOnce(Op op, const Corpus& c, int nOptions, size_t i)
{
    switch (op) {
    case OP_RECOGNIZE: {
        // Table plays and whole hands, as the card area recognises a selection.
        const Hand& set = i % 2 ? c.hands[(i / 2) % c.hands.size()] : c.plays[(i / 2) % c.plays.size()];
        CTableRules rules;
        rules.SetRuleVariant(nOptions);
        PlayRecord rec;
        g_sink = rules.RecognizeCards(HAND_SIZE, set.cards, &rec);
        break;
    }
    case OP_CHECK: {
        // A selection against the play on the table: recognise both, compare.
        const Hand& mine = c.plays[i % c.plays.size()];
        const Hand& table = c.plays[(i * 7919 + 13) % c.plays.size()];
        CTableRules rules;
        rules.SetRuleVariant(nOptions);
        PlayRecord a, b;
        rules.RecognizeCards(HAND_SIZE, mine.cards, &a);
        rules.RecognizeCards(HAND_SIZE, table.cards, &b);
        g_sink = rules.ComparePlays(HAND_SIZE, mine.cards, &a,
                                    table.cards, &b);
        break;
    }
    case OP_HINT:
    case OP_HINT_FORCED:
    case OP_LEAD: {
        const Hand& hand = c.hands[i % c.hands.size()];
        const Hand& table = c.plays[(i * 104729 + 7) % c.plays.size()];
        HintSituation s = {};
        if (op == OP_LEAD) {
            std::fill(s.nToBeat, s.nToBeat + HAND_SIZE, -1);
            s.bLeading = 1;
        } else {
            std::copy(table.cards, table.cards + HAND_SIZE, s.nToBeat);
            s.nBeaterCardsLeft = 20;
        }
        std::copy(hand.cards, hand.cards + HAND_SIZE, s.nHand);
        s.dwRoomOptions = nOptions;
        s.nHoldersLeft = 4;
        CPlayHint hint;
        hint.LoadSituation(s);
        int answer[HAND_SIZE];
        g_sink = op == OP_HINT_FORCED ? hint.SearchPlayForced(answer) : hint.SearchPlay(answer);
        break;
    }
    default:
        break;
    }
}

struct Figures {
    std::vector<double> all;
    double firstPassWorst = 0;
};

// A settings file as a server room list would have it: every section with
// keys of many rooms, the client's "-1" among them.
std::string SettingsText()
{
    const char* sections[] = {"MobileRoom", "KickRoom", "ZuoPaiRoom", "ZuoPaiBout1", "ZuoPaiBout2",
                              "basescoremin", "basescoremul", "FirstThrowTime", "SecondThrowTime"};
    std::ostringstream out;
    for (const char* s : sections) {
        out << "[" << s << "]\r\n";
        for (int room = 1; room <= 24; ++room)
            out << room * 11 << "=" << (room % 3) << "\r\n";
        out << "-1=" << (std::strcmp(s, "basescoremin") == 0 ? 1 : 0) << "\r\n\r\n";
    }
    out << "[memberfunction]\r\nopenfunction=0\r\n";
    return out.str();
}

enum { FILE_ABSENT, FILE_FRESH, FILE_SETTLED, FILE_STATES };
const char* const kFileNames[FILE_STATES] = {"absent", "fresh", "settled"};

class SettingsFile {
public:
    SettingsFile() : m_path(std::string(ZflGetProgramFolder()) + "Tesksvr.ini")
    {
        std::ifstream in(m_path, std::ios::binary);
        if (in) {
            std::ostringstream all;
            all << in.rdbuf();
            m_kept = all.str();
            m_bHadOne = true;
        }
    }
    ~SettingsFile()
    {
        if (m_bHadOne)
            Write(m_kept);
        else
            std::remove(m_path.c_str());
    }
    void Set(int nState)
    {
        if (nState == FILE_ABSENT) {
            std::remove(m_path.c_str());
            return;
        }
        Write(SettingsText());
        // A fresh file's time is set ahead so that it stays fresh all round.
        const ULONGLONG hour = 3600ull * 10000000ull;
        const ULONGLONG now = ZflGetSystemFileTime();
        ZflSetFileWriteTime(m_path.c_str(), nState == FILE_SETTLED ? now - hour : now + hour);
    }
    bool HadOne() const { return m_bHadOne; }

private:
    void Write(const std::string& text)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string m_path;
    std::string m_kept;
    bool m_bHadOne = false;
};

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    int deals = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--quick") == 0)
            rounds = 1, deals = 3;
    }
    const int kOptions[] = {0, 0x20, 0x40};
    std::vector<Corpus> corpora;
    for (int options : kOptions)
        corpora.emplace_back(options, deals);

    SettingsFile settings;
    if (settings.HadOne())
        std::printf("note: a Tesksvr.ini beside the program is set aside during the run\n");
    // figures[file state][variant][operation]
    Figures figures[FILE_STATES][3][OP_COUNT];
    for (int round = 0; round < rounds; ++round) {
        for (int file = 0; file < FILE_STATES; ++file) {
            settings.Set(file);
            for (int v = 0; v < 3; ++v) {
                const Corpus& c = corpora[v];
                const size_t n = c.hands.size();
                // The operations take turns call by call, as in a game, so
                // that none runs only on caches warmed by itself.
                for (size_t i = 0; i < n; ++i) {
                    for (int op = 0; op < OP_COUNT; ++op) {
                        Figures& f = figures[file][v][op];
                        const double t0 = NowUs();
                        RunOnce(static_cast<Op>(op), c, kOptions[v], i);
                        const double us = NowUs() - t0;
                        f.all.push_back(us);
                        if (round == 0)
                            f.firstPassWorst = std::max(f.firstPassWorst, us);
                    }
                }
            }
        }
    }

#ifdef _WIN32
    const char* where = "i686 build under Wine";
#else
    const char* where = "native build";
#endif
    const double budget = 1e6 / 60 / 20;
    std::printf("rules calls, one object per call (%s), %d interleaved rounds, %zu hands per variant\n",
                where, rounds, corpora[0].hands.size());
    std::printf("%-12s %-8s %-8s %10s %10s %12s %10s\n", "operation", "options", "file", "median_us", "p99_us",
                "first_worst", "worst_us");
    double worstHint[FILE_STATES] = {};
    for (int op = 0; op < OP_COUNT; ++op) {
        for (int v = 0; v < 3; ++v) {
            for (int file = 0; file < FILE_STATES; ++file) {
                const Figures& f = figures[file][v][op];
                const double worst = *std::max_element(f.all.begin(), f.all.end());
                std::printf("%-12s 0x%-6x %-8s %10.1f %10.1f %12.1f %10.1f\n", kOpNames[op], kOptions[v],
                            kFileNames[file], Percentile(f.all, 0.5), Percentile(f.all, 0.99), f.firstPassWorst,
                            worst);
                if (op == OP_HINT || op == OP_HINT_FORCED || op == OP_LEAD)
                    worstHint[file] = std::max(worstHint[file], worst);
            }
        }
    }
    for (int file = 0; file < FILE_STATES; ++file)
        std::printf("worst hint, file %-7s: %.0f us = %.2f of 1/20 frame (%.0f us)\n", kFileNames[file],
                    worstHint[file], worstHint[file] / budget, budget);
    return 0;
}
