// CTeskChannel: the card game's connection, the framework's channel with
// the game's enter-game step (slot 60), its player-info request (slot 87)
// and the rest of its requests, which CTeskRequests builds and reads
// (GetRequests). Every time-out and error text is the framework's; the
// throw's 10 s is named here. Win32 only; UI thread.
#pragma once

#include "GameChannel.h"
#include "TeskRequests.h"

class CTeskChannel : public CGameChannel {
public:
    // The host (the application) outlives the channel.
    explicit CTeskChannel(ITeskHost& host) : m_requests(*this, host) {}

    int GetRequestTimeout(int nRequestId) override;
    void GetErrorText(CString& strText, int nCode) override;
    BOOL EnterGame(CString& strText) override;
    virtual BOOL SendPlayerInfo();

    CTeskRequests& GetRequests() { return m_requests; }

private:
    CTeskRequests m_requests;
};
