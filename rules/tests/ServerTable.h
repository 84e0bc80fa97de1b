// A server table for the tests of the rules' server side: four seated
// players, an optional fixed deck in place of the shuffle, the members the
// checks read, and a driver that plays throws, passes and time-outs the way
// a game server calls the rules object.
#pragma once

#include "CardArray.h"
#include "PlayHint.h"
#include "TableRules.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

class ServerTable : public CTableRules {
public:
    explicit ServerTable(DWORD dwRoomOptions = 0, int nRoomID = -1)
        : CTableRules(nullptr, nRoomID, 1, 1, CHAIR_COUNT, RULE_NO_TWO_IN_RUN, 0, 3, CARD_COUNT,
                      DECK_COUNT, HAND_SIZE, 0, SUIT_FACE_TALLY_SIZE, TALLY_STRIDE,
                      VALUE_TALLY_SIZE, MIN_RUN_LENGTHS, 30, 99999, 2, 400, 0, 100)
    {
        SetRuleVariant(dwRoomOptions);
        // A fixed deck unless a test asks for the real shuffle (which also
        // records or replays test.ini beside the program).
        m_FixedDeck.resize(CARD_COUNT);
        for (int i = 0; i < CARD_COUNT; ++i)
            m_FixedDeck[i] = (i * 37 + 11) % CARD_COUNT;
    }

    // Seats four players with these scores (user ids 1001..1004).
    void SeatPlayers(int nScore = 1000, int nGames = 0)
    {
        for (int c = 0; c < CHAIR_COUNT; ++c) {
            TableUser* p = new TableUser;
            p->nUserID = 1001 + c;
            p->nScore = nScore;
            p->nDeposit = 5000;
            p->nGames = nGames;
            AddUser(p, c);
        }
    }

    static StartParameters OpenParameters()
    {
        StartParameters p = {};
        p.nDepositMultiplier = 1;
        p.nBaseScore = 10;
        p.nMinScore = -1000000;
        p.nMaxScore = 1000000;
        p.nGamesPerPlayer = 1000;
        p.nGamesPerTable = 1000;
        return p;
    }

    void ShuffleDeck() override
    {
        if (m_FixedDeck.empty())
            CTableRules::ShuffleDeck();
        else
            AppendDeckItems(m_FixedDeck.data(), static_cast<int>(m_FixedDeck.size()));
    }

    std::vector<int> Hand(int nChair)
    {
        int cards[CARD_LIST_SIZE];
        const int n = ListChairCards(nChair, cards, CARD_LIST_SIZE);
        return std::vector<int>(cards, cards + n);
    }

    std::vector<int> m_FixedDeck;

    using CTableRules::m_dwFinishFlags;
    using CTableRules::m_dwStatus;
    using CTableRules::m_nBaseScore;
    using CTableRules::m_nBonusUnits;
    using CTableRules::m_nFinishOrder;
    using CTableRules::m_nFinishedCount;
    using CTableRules::m_nFirstPlayerChair;
    using CTableRules::m_nGamesStarted;
    using CTableRules::m_nLastPlayChair;
    using CTableRules::m_nLastPlayCards;
    using CTableRules::m_nMultiplier;
    using CTableRules::m_pChairPlayer;
    using CTableRules::m_dwFlagsA;
};

// Plays a game on a server table as a game server would.
class GameDriver {
public:
    explicit GameDriver(ServerTable& table, DWORD dwRoomOptions)
        : m_table(table), m_dwRoomOptions(dwRoomOptions)
    {
        m_client.SetRuleVariant(dwRoomOptions);
    }

    // The chair whose turn it is throws these cards, typed by the client side.
    bool Throw(const std::vector<int>& cards)
    {
        int list[CARD_LIST_SIZE];
        ClearCardArray(list, CARD_LIST_SIZE);
        for (size_t i = 0; i < cards.size() && i < CARD_LIST_SIZE; ++i)
            list[i] = cards[i];
        PlayRecord rec;
        const DWORD dwType = m_client.RecognizeCards(CARD_LIST_SIZE, list, &rec);
        return ThrowTyped(list, dwType);
    }

    bool ThrowTyped(const int* pList, DWORD dwType)
    {
        const int nChair = m_table.GetTurnChair();
        int out[CARD_LIST_SIZE];
        if (!m_table.ValidatThrow(nChair, pList, CountValidCards(pList, CARD_LIST_SIZE), dwType, out))
            return false;
        // What the checks of every accepted throw rely on.
        PlayRecord rec, last;
        m_bAllRecognised = m_bAllRecognised && m_client.RecognizeCards(CARD_LIST_SIZE, out, &rec) != 0;
        if (m_table.m_dwStatus & STATUS_TO_BEAT) {
            m_client.RecognizeCards(CARD_LIST_SIZE, m_table.m_nLastPlayCards, &last);
            m_bAllBeat = m_bAllBeat && m_client.ComparePlays(CARD_LIST_SIZE, out, &rec,
                                                             m_table.m_nLastPlayCards, &last) == 1;
        }
        for (int id : out)
            if (id >= 0 && !m_played.insert(id).second)
                m_bPlayedTwice = true;
        m_table.RecordLastPlay(nChair, out, dwType);
        m_table.ApplyBombBonus(nChair, out, dwType);
        m_table.RemovePlayedCards(nChair, out);
        m_table.MarkPlaying();
        ++m_nThrows;
        if (!(m_table.RecordFinisher(nChair) & FINISH_GAME_OVER))
            m_table.AdvanceAfterPlay(&m_nNewLead);
        return true;
    }

    void Pass()
    {
        ++m_nPasses;
        m_table.AdvanceAfterPlay(&m_nNewLead);
    }

    // The turn chair's play: the hint against the table, or the lowest cards
    // when leading; every nTimeoutEvery-th turn runs out instead.
    void PlayTurn(int nTimeoutEvery)
    {
        ++m_nTurns;
        if (nTimeoutEvery > 0 && m_nTurns % nTimeoutEvery == 0) {
            TimeOut();
            return;
        }
        const int nChair = m_table.GetTurnChair();
        const std::vector<int> hand = m_table.Hand(nChair);
        if (!(m_table.m_dwStatus & STATUS_TO_BEAT)) {
            int h[HAND_SIZE], lead[HAND_SIZE];
            ClearCardArray(h, HAND_SIZE);
            std::copy(hand.begin(), hand.begin() + std::min<size_t>(hand.size(), HAND_SIZE), h);
            const int n = m_table.ChooseAutoLead(h, lead);
            if (!Throw(std::vector<int>(lead, lead + n)))
                Throw(std::vector<int>(1, hand[0]));
            return;
        }
        HintSituation s = {};
        int k = 0;
        ClearCardArray(s.nToBeat, HAND_SIZE);
        for (int id : m_table.m_nLastPlayCards)
            if (id >= 0 && k < HAND_SIZE)
                s.nToBeat[k++] = id;
        ClearCardArray(s.nHand, HAND_SIZE);
        std::copy(hand.begin(), hand.end(), s.nHand);
        s.dwRoomOptions = static_cast<int32_t>(m_dwRoomOptions);
        s.nHoldersLeft = 4;
        CPlayHint hint;
        hint.LoadSituation(s);
        int answer[HAND_SIZE];
        const int n = hint.SearchPlayForced(answer);
        std::vector<int> cards;
        for (int i = 0; i < HAND_SIZE && n > 0; ++i)
            if (answer[i] >= 0)
                cards.push_back(answer[i]);
        if (cards.empty() || !Throw(cards))
            Pass();
    }

    // The turn chair's countdown expires: the server's own choice.
    void TimeOut()
    {
        ++m_nTimeouts;
        int nRequest = 0, nSize = 0;
        unsigned char body[THROW_BODY];
        std::memset(body, 0xCC, sizeof body);
        if (!m_table.OnGameTimer(&nRequest, &nSize, body))
            return;
        if (nRequest == 223000) {
            Pass();
            return;
        }
        int32_t nType = 0;
        int list[CARD_LIST_SIZE];
        std::memcpy(&nType, body + 80, 4);
        std::memcpy(list, body + 104, sizeof list);
        if (!ThrowTyped(list, static_cast<DWORD>(nType)))
            m_bTimeoutRefused = true;
    }

    bool Over() const { return (m_table.m_dwFinishFlags & FINISH_GAME_OVER) != 0; }

    enum { THROW_BODY = 104 + 4 * CARD_LIST_SIZE };
    ServerTable& m_table;
    DWORD m_dwRoomOptions;
    CTableRules m_client;
    std::set<int> m_played;
    int m_nNewLead = 0;
    int m_nTurns = 0, m_nThrows = 0, m_nPasses = 0, m_nTimeouts = 0;
    bool m_bAllRecognised = true, m_bAllBeat = true, m_bPlayedTwice = false;
    bool m_bTimeoutRefused = false;
};
