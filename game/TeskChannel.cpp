/*
 * Gives the throw request its own ten-second limit, hands the enter-game and player-info steps to
 * the requests member and leaves the rest to the base channel.
 */
#include "TeskChannel.h"

namespace {

const int kThrowTimeoutSeconds = 10;

} // namespace

int CTeskChannel::GetRequestTimeout(int nRequestId)
{
    if (nRequestId == GR_THROW_CARDS)
        return kThrowTimeoutSeconds;
    return CGameChannel::GetRequestTimeout(nRequestId);
}

void CTeskChannel::GetErrorText(CString& strText, int nCode)
{
    CGameChannel::GetErrorText(strText, nCode);
}

BOOL CTeskChannel::EnterGame(CString& strText)
{
    return m_requests.EnterGame(strText);
}

BOOL CTeskChannel::SendPlayerInfo()
{
    return m_requests.SendPlayerInfo();
}
