// Server side of the play level: status shortcuts, finishing order, turn
// advance, play checks and the play level's result record.
#include "ThrowCardLogic.h"
#include "CardArray.h"
#include "ZflSystem.h"

#include <cstring>

namespace {
// Offsets of the throw request body (the automatic play fills the same).
const int THROW_TYPE_OFFSET = 80;
// The bytes between the type, which ends at 84, and this offset are not written by the automatic
// play.
const int THROW_COUNT_OFFSET = 100;
const int THROW_CARDS_OFFSET = 104;
}  // namespace

void CThrowCardLogic::MarkStarted() { AddStatus(STATUS_STARTED | STATUS_PLAYING); }
void CThrowCardLogic::MarkPlaying() { AddStatus(STATUS_PLAYING | STATUS_TO_BEAT); }

void CThrowCardLogic::EndPlaying()
{
    // STATUS_STARTED is not touched here, so it outlasts the end of playing.
    ClearStatus(STATUS_PLAYING | STATUS_TO_BEAT);
    ClearLastPlay();
}

void CThrowCardLogic::BuildResultRecord(void* pBuffer, int a, int b)
{
    BuildThrowResult(static_cast<ThrowResultRecord*>(pBuffer), a, b);
}

void CThrowCardLogic::BuildThrowResult(ThrowResultRecord* p, int a, int b)
{
    if (!p)
        return;
    BuildBaseResult(&p->card.base, a, b);
    p->nFirstOut = m_nFinishedCount > 0 ? m_nFinishOrder[0] : INVALID_OBJECT_ID;
    p->nLastHolder = INVALID_OBJECT_ID;
    int nHolders = 0;
    for (int c = 0; c < m_nChairCount; ++c) {
        if (CardsLeft(c) > 0) {
            ++nHolders;
            p->nLastHolder = c;
        }
    }
    // A last holder is reported when exactly one chair still has cards. With two or more the loop
    // has merely kept the highest chair number, which means nothing, so it is dropped.
    if (nHolders != 1)
        p->nLastHolder = INVALID_OBJECT_ID;
}

DWORD CThrowCardLogic::RecordFinisher(int nChair)
{
    if (!IsValidChair(nChair) || CardsLeft(nChair) > 0)
        return m_dwFinishFlags;
    // Makes repeated calls for the same chair harmless to the order.
    for (int i = 0; i < m_nFinishedCount; ++i)
        if (m_nFinishOrder[i] == nChair)
            return m_dwFinishFlags;
    if (m_nFinishedCount < MAX_CHAIRS)
        m_nFinishOrder[m_nFinishedCount++] = nChair;
    return m_dwFinishFlags;
}

BOOL CThrowCardLogic::TurnOverdue()
{
    // A start of 0 means no turn is being timed. The limit has two seconds of grace: a throw time
    // of 20 gives 22000, so 22000 elapsed is still in time and 22001 is overdue.
    return m_dwTurnStart != 0 &&
           ZflGetTickCount() - m_dwTurnStart > static_cast<DWORD>(m_nThrowTime) * 1000u + 2000u;
}

BOOL CThrowCardLogic::ValidatThrow(int, const int* pCards, int nCount, DWORD dwType, int* pOut)
{
    if (nCount < 0 || nCount > CARD_LIST_SIZE || !AllEntriesDistinct(pCards, nCount))
        return FALSE;
    PlayRecord rec;
    // The type is worked out from the cards themselves, and the claimed dwType has to match it
    // exactly.
    const DWORD dwRecognised = RecognizeCards(CARD_LIST_SIZE, pCards, &rec);
    if (dwRecognised == 0 || dwRecognised != dwType)
        return FALSE;
    return AcceptThrowAgainstTable(pCards, rec, pOut);
}

BOOL CThrowCardLogic::AcceptThrowAgainstTable(const int* pCards, const PlayRecord& rec, int* pOut)
{
    if (m_dwStatus & STATUS_TO_BEAT) {
        PlayRecord last;
        // The stored play is recognised again because its PlayRecord is not kept, and ComparePlays
        // needs one for each side.
        RecognizeCards(CARD_LIST_SIZE, m_nLastPlayCards, &last);
        // A tie is refused too, since the new play has to be strictly higher.
        if (ComparePlays(CARD_LIST_SIZE, pCards, &rec, m_nLastPlayCards, &last) <= 0)
            return FALSE;
    }
    std::memcpy(pOut, pCards, sizeof(int) * CARD_LIST_SIZE);
    return TRUE;
}

int CThrowCardLogic::AdvanceAfterPlay(int* pNewLead)
{
    // A leader who has run out of cards is replaced by whatever NextHolderChair returns for his
    // chair.
    return PassTurnAfterPlay(pNewLead, [this](int c) { return NextHolderChair(c); });
}

int CThrowCardLogic::ThrowPlayStatus(int nChair) { return PlayStatus(nChair); }

int CThrowCardLogic::CollectTablePoints()
{
    // Kept aside because the table total is zeroed before it is returned.
    const int nPoints = m_nTablePoints;
    if (IsValidChair(m_nLastPlayChair))
        m_nPointsWon[m_nLastPlayChair] += nPoints;
    m_nTablePoints = 0;
    return nPoints;
}

void CThrowCardLogic::ClearLastPlay()
{
    m_nLastPlayChair = INVALID_OBJECT_ID;
    m_dwLastPlayType = 0;
    ClearCardArray(m_nLastPlayCards, CARD_LIST_SIZE);
    // Without this the next throw would be compared with an empty card list.
    ClearStatus(STATUS_TO_BEAT);
}

int CThrowCardLogic::AdvanceToHolder()
{
    if (!IsValidChair(m_nTurnChair))
        return INVALID_OBJECT_ID;
    int c = m_nTurnChair;
    // The step limit stops the loop when every chair is empty; the check after it then reports
    // INVALID_OBJECT_ID.
    for (int step = 0; step < m_nChairCount && CardsLeft(c) == 0; ++step)
        c = PrevChair(c);
    if (CardsLeft(c) == 0)
        return INVALID_OBJECT_ID;
    // A chair that already has the turn is not given it a second time.
    if (c != m_nTurnChair)
        SetTurnChair(c);
    return c;
}

void CThrowCardLogic::DefaultAutoPlay(int nChair, void* pThrow)
{
    if (!pThrow)
        return;
    char* p = static_cast<char*>(pThrow);
    const int32_t nType = PLAY_SINGLE, nCount = 1;
    int32_t nCards[CARD_LIST_SIZE];
    // The whole list is cleared first, so the entries after the single card hold the empty mark
    // and not stack contents.
    ClearCardArray(nCards, CARD_LIST_SIZE);
    nCards[0] = FirstCardOf(nChair);
    std::memcpy(p + THROW_TYPE_OFFSET, &nType, 4);
    std::memcpy(p + THROW_COUNT_OFFSET, &nCount, 4);
    std::memcpy(p + THROW_CARDS_OFFSET, nCards, sizeof nCards);
}
