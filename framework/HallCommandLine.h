// The launch line the hall starts the client with: fifteen '|'-separated
// fields, the first nine required.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

struct HallCommandLine {
    int nGameId;
    char szServerHost[32];
    int nRoomId;
    int nHallWnd;   // the hall's main window
    int nHallValue; // written back on relaunch, read by nothing else
    int nUserId;
    int nTableNo;
    int nChairNo;
    int nWatcher;
    int nRelaunched;
    char szWindowTitle[128];
    int nServerPort; // 0 in the line: the default port
    int nRoomOptions;
    int nRoomFlags;
    int nRoomExtra;
};

const int kHallLineMinFields = 9;
const int kHallLineMaxTokens = 30;

// Parses the line (one enclosing pair of quotes dropped). Answers the number
// of fields; the result is filled only when there are at least nine.
int ParseHallLine(LPCTSTR pszLine, int nDefaultPort, HallCommandLine* pOut);

// The quoted line a relaunch starts the program with: watcher 0 and
// relaunched 1, everything else as given.
CString BuildRelaunchLine(const HallCommandLine& fields);
