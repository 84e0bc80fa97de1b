/*
 * Builds each request from the port's identity, waits for the answer and has a reader fill the
 * caller's buffer, since the answer's own body is freed on return.
 */
#include "SafeBoxRequests.h"

#include <cstring>

BOOL RequestSafeBoxOpen(IRequestPort& port, CString& strText, BYTE out[kSafeBoxOpenAnswerSize])
{
    const RequestIdentity me = GetIdentity(port);
    if (me.bWatcher)
        return FALSE;
    // Set ahead of the call as the text for failures that bring none; a watcher leaves strText
    // untouched.
    strText = "保险箱打开失败。";
    SafeBoxOpenBody body;
    BuildSafeBoxOpenBody(body, me);
    CRequestAnswer answer;
    if (!CallRequest(port, strText, GR_SAFEBOX_OPEN, body, TRUE, answer))
        return FALSE;
    return ReadSafeBoxOpenAnswer(answer.Code(), answer.Body(), answer.Length(), out, strText);
}

BOOL RequestSafeBoxChallenge(IRequestPort& port, CString& strText, BYTE out[kSafeBoxChallengeAnswerSize],
                             int& nCode)
{
    SafeBoxOpenBody body;
    BuildSafeBoxOpenBody(body, GetIdentity(port));
    CRequestAnswer answer;
    const BOOL bSent = CallRequest(port, strText, GR_SAFEBOX_CHALLENGE, body, TRUE, answer);
    // Copied before the failure check, so the caller gets the code either way.
    nCode = answer.Code();
    if (!bSent)
        return FALSE;
    return ReadSafeBoxChallengeAnswer(answer.Code(), answer.Body(), answer.Length(), out, strText);
}

int SafeBoxSilverOf(const BYTE answer[kSafeBoxOpenAnswerSize])
{
    int n;
    // Bytes 4 to 7, copied because a byte buffer need not be aligned for an int.
    std::memcpy(&n, answer + 4, sizeof n);
    return n;
}
