// The safe-box requests that only read, over any request port: the open
// request (200040, the box's silver) and the protection-password challenge
// (200043). The channel's operations and the game's purchase send them
// through here. Portable.
#pragma once

#include "RequestPort.h"

// 200040 for "me": FALSE for a watcher (nothing sent) or a failure, whose
// text strText takes ("保险箱打开失败。" unless the code has its own).
BOOL RequestSafeBoxOpen(IRequestPort& port, CString& strText, BYTE out[kSafeBoxOpenAnswerSize]);
// 200043 for "me": TRUE with the 24-byte answer; FALSE with the answer's
// code in nCode (0 when nothing came back) and its text.
BOOL RequestSafeBoxChallenge(IRequestPort& port, CString& strText, BYTE out[kSafeBoxChallengeAnswerSize],
                             int& nCode);
// The box's silver in a copied 200040 answer (its second word).
int SafeBoxSilverOf(const BYTE answer[kSafeBoxOpenAnswerSize]);
