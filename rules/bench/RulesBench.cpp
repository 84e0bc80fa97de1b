// Speed of recognition, comparison and the hint search over a fixed corpus of
// 27-card hands and table plays, in the three variants. Besides Google
// Benchmark's mean per corpus pass, every benchmark reports the median and
// the worst single call (the hint runs on the UI thread at each countdown
// expiry in trusteeship, so its worst case is what matters).
#include "PlayHint.h"
#include "TableRules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

struct Hand {
    int cards[HAND_SIZE];
};

// Deterministic corpus: 60 deals of four 27-card hands per variant, 20 more
// hands holding all four jokers, and the table plays found in those hands.
class Corpus {
public:
    explicit Corpus(int nOptions) {
        uint64_t state = 0x9E3779B97F4A7C15ull + nOptions;
        auto next = [&state](int n) {
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            return static_cast<int>(((state * 2685821657736338717ull) >> 33) % n);
        };
        CTableRules rules;
        rules.SetRuleVariant(nOptions);
        for (int deal = 0; deal < 60; ++deal) {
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
            // The slowest recognitions hold all four jokers: every third deal
            // adds a hand of the jokers and the deck's first 23 plain cards.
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
        // Table plays: the plays within each hand's cards sorted by value,
        // taken as windows of 1 to 15 cards.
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
                    if (rules.RecognizeCards(HAND_SIZE, p.cards, &rec) != 0) {
                        plays.push_back(p);
                        records.push_back(rec);
                    }
                }
            }
        }
    }

    std::vector<Hand> hands;
    std::vector<Hand> plays;
    std::vector<PlayRecord> records;
};

const Corpus& CorpusFor(int nOptions) {
    static const Corpus c0(0), c20(0x20), c40(0x40);
    return nOptions == 0x20 ? c20 : nOptions == 0x40 ? c40 : c0;
}

// Per-item fastest time over the passes; the median and worst of those.
class CallTimes {
public:
    explicit CallTimes(size_t n) : m_best(n, 1e30) {}
    template <class F>
    void Time(size_t i, F&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const double us = std::chrono::duration<double, std::micro>(
            std::chrono::steady_clock::now() - t0).count();
        m_best[i] = std::min(m_best[i], us);
    }
    void Report(benchmark::State& state) {
        std::vector<double> v = m_best;
        std::sort(v.begin(), v.end());
        state.counters["calls"] = static_cast<double>(v.size());
        state.counters["median_us"] = v[v.size() / 2];
        state.counters["p99_us"] = v[v.size() * 99 / 100];
        state.counters["worst_us"] = v.back();
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * v.size()));
    }

private:
    std::vector<double> m_best;
};

void BM_Recognize(benchmark::State& state) {
    const int options = static_cast<int>(state.range(0));
    const Corpus& c = CorpusFor(options);
    CTableRules rules;
    rules.SetRuleVariant(options);
    // The table plays and the whole hands (the hint's first try).
    std::vector<const Hand*> sets;
    for (const Hand& p : c.plays)
        sets.push_back(&p);
    for (const Hand& h : c.hands)
        sets.push_back(&h);
    CallTimes times(sets.size());
    for (auto _ : state) {
        for (size_t i = 0; i < sets.size(); ++i) {
            times.Time(i, [&] {
                PlayRecord rec;
                benchmark::DoNotOptimize(rules.RecognizeCards(HAND_SIZE, sets[i]->cards, &rec));
            });
        }
    }
    times.Report(state);
}

void BM_Compare(benchmark::State& state) {
    const int options = static_cast<int>(state.range(0));
    const Corpus& c = CorpusFor(options);
    CTableRules rules;
    rules.SetRuleVariant(options);
    const size_t n = std::min<size_t>(c.plays.size(), 4000);
    CallTimes times(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i * 7919 + 13) % c.plays.size();
            times.Time(i, [&] {
                benchmark::DoNotOptimize(rules.ComparePlays(HAND_SIZE, c.plays[i].cards, &c.records[i],
                                                            c.plays[j].cards, &c.records[j]));
            });
        }
    }
    times.Report(state);
}

void HintBench(benchmark::State& state, bool bForced) {
    const int options = static_cast<int>(state.range(0));
    const Corpus& c = CorpusFor(options);
    // Each hand against plays of another hand of the same deal, as in a game;
    // the object is built per call, as the client does.
    const size_t n = c.hands.size();
    CallTimes times(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            const Hand& table = c.plays[(i * 104729 + 7) % c.plays.size()];
            times.Time(i, [&] {
                HintSituation s = {};
                std::copy(table.cards, table.cards + HAND_SIZE, s.nToBeat);
                std::copy(c.hands[i].cards, c.hands[i].cards + HAND_SIZE, s.nHand);
                s.dwRoomOptions = options;
                s.nBeaterCardsLeft = 20;
                s.nHoldersLeft = 4;
                CPlayHint hint;
                hint.LoadSituation(s);
                int answer[HAND_SIZE];
                benchmark::DoNotOptimize(bForced ? hint.SearchPlayForced(answer)
                                                 : hint.SearchPlay(answer));
            });
        }
    }
    times.Report(state);
}

void BM_Hint(benchmark::State& state) { HintBench(state, false); }
void BM_HintForced(benchmark::State& state) { HintBench(state, true); }

BENCHMARK(BM_Recognize)->ArgName("options")->Arg(0)->Arg(0x20)->Arg(0x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare)->ArgName("options")->Arg(0)->Arg(0x20)->Arg(0x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hint)->ArgName("options")->Arg(0)->Arg(0x20)->Arg(0x40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintForced)->ArgName("options")->Arg(0)->Arg(0x20)->Arg(0x40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
