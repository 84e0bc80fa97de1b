// CTableChat: what chat sets off at the table, kept by the table pane:
// a bubble per seat with the sender's text for 7 s, the voice of a quick
// phrase the text names, and the own quick phrases sent. The pane gives
// the window side through ITableChatHost (timers, repaints, sounds, the
// chat request); everything here is decided without windows.
#pragma once

#include "AfxString.h"
#include "GameState.h"
#include "NotifyBody.h"

#include <vector>

// The table pane's side of the chat at the table.
class ITableChatHost {
public:
    virtual ~ITableChatHost() = default;
    // The seat's bubble rectangle is to be repainted.
    virtual void RepaintChatBubble(int nSeat) = 0;
    // Starts (again) or stops a timer of the pane.
    virtual void StartPaneTimer(UINT nId, UINT nMs) = 0;
    virtual void StopPaneTimer(UINT nId) = 0;
    // A sound file below the sound base folder; the pane keeps the silence
    // setting.
    virtual void PlaySoundFile(LPCTSTR pszName) = 0;
    virtual BOOL SoundFileExists(LPCTSTR pszName) = 0;
    // The second chat request (no local echo).
    virtual BOOL SendChatEx(LPCTSTR pszText) = 0;
};

// A user chat body as the bubbles read it: the sender at 0, the text in
// the 80 bytes from byte 48.
enum : int {
    TABLE_CHAT_BODY_SIZE = 128,
    TABLE_CHAT_TEXT_OFFSET = 48,
    TABLE_CHAT_TEXT_SIZE = 80,
};

// Copies the text without its "<>" pairs; TRUE when anything remained.
BOOL StripEmptyTags(LPCTSTR pszText, CString& strOut);
// The user chat body of a chat message (211200: 0 sender, 36 text): the
// text after the message's first '>', or the whole text without one; a
// text of more than 2 bytes that starts with one '#' is the message's text
// after its first '#'. Cut to the text field at a whole character.
void MakeTableChatBody(const NotifyBody& message, BYTE (&body)[TABLE_CHAT_BODY_SIZE]);
// The voice file of phrase i: the room's voice group's own file when it
// exists, else the plain one.
CString QuickPhraseVoiceFile(ITableChatHost& host, int nVoiceGroup, int nPhrase);

class CTableChat {
public:
    enum : UINT {
        BUBBLE_TIMER_FIRST = 31, // + seat
        BUBBLE_MS = 7000,
    };

    CTableChat(CGameState& state, ITableChatHost& host) : m_state(state), m_host(host) {}

    // A user's chat (201210 form: 0 sender, 48 text): its phrase voices
    // and the sender's bubble. Nothing for a watcher, an unknown sender, a
    // chair off the table or a face.
    void ShowUserChatOnTable(const NotifyBody& body);
    // A chat message of kind 8 (211200), through the same path.
    void ShowChatNoticeOnTable(const NotifyBody& message);
    // The own phrase i with the second chat request; FALSE (nothing sent)
    // for a watcher, while the own bubble shows, or a bad index.
    BOOL SendQuickPhrase(int nIndex);

    // Timers 31-34: the seat's bubble goes. FALSE for any other timer.
    BOOL OnTimer(UINT nId);
    // Every bubble goes (a table reset, the pane going).
    void ClearBubbles();

    BOOL IsBubbleShown(int nSeat) const;
    CString GetBubbleText(int nSeat) const;
    // The first seat whose bubble shows, -1 for none (repainted after a play).
    int GetFirstBubbleSeat() const;

private:
    CGameState& m_state;
    ITableChatHost& m_host;
    BOOL m_abBubble[4] = {};
    CString m_astrBubble[4];
};
