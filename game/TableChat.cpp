/*
 * Turns a chat message into what the table shows and plays. A body is taken apart into sender and
 * text, the sender's chair becomes a seat, phrases named in the text play their voices, and what
 * is left after removing empty tags decides whether a bubble appears. Each bubble's flag, text and
 * timer belong together, and OnTimer takes all three away.
 */
#include "TableChat.h"

#include "DrawElement.h"
#include "FrameworkRequests.h"
#include "QuickPhrases.h"

#include <cstring>

BOOL StripEmptyTags(LPCTSTR pszText, CString& strOut)
{
    strOut = pszText;
    strOut.Replace("<>", "");
    return !strOut.IsEmpty();
}

void MakeTableChatBody(const NotifyBody& message, BYTE (&body)[TABLE_CHAT_BODY_SIZE])
{
    std::memset(body, 0, sizeof body);
    const int32_t nSender = message.Int(0);
    std::memcpy(body, &nSender, sizeof nSender);
    const CString whole = message.Text(36);
    const int nTag = whole.Find('>');
    CString text = nTag >= 0 ? whole.Mid(nTag + 1) : whole;
    // For a tag followed by #ab the text is #ab at this point, and the body gets ab; a text
    // starting with ## stays whole.
    if (text.GetLength() > 2 && text[0] == '#' && text[1] != '#')
        text = whole.Mid(whole.Find('#') + 1);
    // At most 79 bytes are copied, so the cleared field keeps a closing zero.
    const int n = CutGbkText(text, TABLE_CHAT_TEXT_SIZE - 1);
    std::memcpy(body + TABLE_CHAT_TEXT_OFFSET, (LPCTSTR)text, n);
}

CString QuickPhraseVoiceFile(ITableChatHost& host, int nVoiceGroup, int nPhrase)
{
    CString name;
    name.Format("chatsound\\group_%d\\%d.mp3", nVoiceGroup, nPhrase);
    if (host.SoundFileExists(name))
        return name;
    name.Format("chatsound\\%d.mp3", nPhrase);
    return name;
}

void CTableChat::ShowUserChatOnTable(const NotifyBody& body)
{
    const int nSender = body.Int(0);
    const CString text = body.Text(TABLE_CHAT_TEXT_OFFSET, TABLE_CHAT_TEXT_SIZE);
    if (m_state.IsWatcherUser(nSender) || text.Left(5) == "<><z=")
        return;
    const PlayerRecord* pSender = m_state.FindPlayer(nSender);
    if (pSender == nullptr || !CDrawElement::IsTableChair(pSender->nChairNo))
        return;
    const int nSeat = CDrawElement::ChairToSeatOf(m_state.GetChairNo(), pSender->nChairNo);
    if (!CDrawElement::IsTableSeat(nSeat))
        return;
    for (int nPhrase : MatchQuickPhrases(text, pSender->nSex))
        m_host.PlaySoundFile(QuickPhraseVoiceFile(m_host, m_state.GetRoomBlock().nVoiceGroup, nPhrase));
    CString shown;
    if (!StripEmptyTags(text, shown))
        return;
    m_abBubble[nSeat] = TRUE;
    // The text is kept with its tags; the stripped copy merely served the test.
    m_astrBubble[nSeat] = text;
    // Seat 2 uses timer 33. A new text from the same seat starts the 7 seconds again.
    m_host.StartPaneTimer(BUBBLE_TIMER_FIRST + nSeat, BUBBLE_MS);
    m_host.RepaintChatBubble(nSeat);
}

void CTableChat::ShowChatNoticeOnTable(const NotifyBody& message)
{
    BYTE body[TABLE_CHAT_BODY_SIZE];
    MakeTableChatBody(message, body);
    ShowUserChatOnTable(NotifyBody(body, sizeof body));
}

BOOL CTableChat::SendQuickPhrase(int nIndex)
{
    LPCTSTR pszPhrase = GetQuickPhrase(nIndex);
    if (pszPhrase == nullptr || m_state.IsWatcher())
        return FALSE;
    // The own chair seen from itself gives the own seat.
    if (IsBubbleShown(CDrawElement::ChairToSeatOf(m_state.GetChairNo(), m_state.GetChairNo())))
        return FALSE;
    return m_host.SendChatEx(pszPhrase);
}

BOOL CTableChat::OnTimer(UINT nId)
{
    if (nId < BUBBLE_TIMER_FIRST || nId >= BUBBLE_TIMER_FIRST + 4)
        return FALSE;
    const int nSeat = (int)(nId - BUBBLE_TIMER_FIRST);
    m_host.StopPaneTimer(nId);
    if (m_abBubble[nSeat]) {
        m_abBubble[nSeat] = FALSE;
        m_astrBubble[nSeat].Empty();
        m_host.RepaintChatBubble(nSeat);
    }
    return TRUE;
}

void CTableChat::ClearBubbles()
{
    // Going through OnTimer also stops the pane's timers, so none fires for a bubble already gone,
    // and repaints each seat.
    for (int nSeat = 0; nSeat < 4; ++nSeat)
        if (m_abBubble[nSeat])
            OnTimer(BUBBLE_TIMER_FIRST + nSeat);
}

BOOL CTableChat::IsBubbleShown(int nSeat) const
{
    return CDrawElement::IsTableSeat(nSeat) && m_abBubble[nSeat];
}

CString CTableChat::GetBubbleText(int nSeat) const
{
    return IsBubbleShown(nSeat) ? m_astrBubble[nSeat] : CString();
}

int CTableChat::GetFirstBubbleSeat() const
{
    for (int nSeat = 0; nSeat < 4; ++nSeat)
        if (m_abBubble[nSeat])
            return nSeat;
    return -1;
}
