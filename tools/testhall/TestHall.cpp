#include "TestHall.h"

#include "FaceFiles.h"
#include "HallLink.h"
#include "HostListFile.h"
#include "ZflCodec.h"
#include "ZflKeys.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const char kStrangerClass[] = "TeskHallStranger";
const DWORD kLateSignMs = 7000;
const int kBotUserBase = 90000;
const int kChairs = 4;

std::string FolderOf(const std::string& path)
{
    size_t n = path.find_last_of("\\/");
    return n == std::string::npos ? std::string() : path.substr(0, n + 1);
}

std::string GmrlPath()
{
    char dir[MAX_PATH] = {};
    GetSystemDirectoryA(dir, MAX_PATH);
    return std::string(dir) + "\\gmrl.ini";
}

void WriteIni(const std::string& file, const char* section, const char* key, const std::string& value)
{
    WritePrivateProfileStringA(section, key, value.c_str(), file.c_str());
}

// The hall's click sound: 60 ms of 880 Hz, fading out, as RIFF WAVE
// (22050 Hz, mono, 16-bit).
bool WriteClickSound(const std::string& path)
{
    const int kRate = 22050, kSamples = kRate * 60 / 1000;
    std::vector<short> samples(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / kSamples;
        samples[i] = static_cast<short>(8000 * fade * std::sin(2 * 3.14159265358979 * 880 * i / kRate));
    }
    const DWORD nData = static_cast<DWORD>(samples.size() * sizeof(short));
    struct {
        char riff[4];
        DWORD nSize;
        char wave[4], fmt[4];
        DWORD nFmtSize;
        WORD wFormat, nChannels;
        DWORD nRate, nBytesPerSecond;
        WORD nBlockAlign, nBits;
        char data[4];
        DWORD nDataSize;
    } header = {{'R', 'I', 'F', 'F'}, 36 + nData, {'W', 'A', 'V', 'E'}, {'f', 'm', 't', ' '}, 16, 1, 1,
                static_cast<DWORD>(kRate), static_cast<DWORD>(kRate * 2), 2, 16, {'d', 'a', 't', 'a'}, nData};
    static_assert(sizeof header == 44, "WAVE header");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool bOk = std::fwrite(&header, sizeof header, 1, f) == 1 &&
                     std::fwrite(samples.data(), 1, nData, f) == nData;
    return std::fclose(f) == 0 && bOk;
}

} // namespace

CTestHall::CTestHall() = default;

CTestHall::~CTestHall()
{
    if (m_client.hProcess) {
        CloseHandle(m_client.hProcess);
        CloseHandle(m_client.hThread);
    }
    if (m_hStranger)
        DestroyWindow(m_hStranger);
    if (m_hWnd) {
        // Destroying the window sends it further messages; with the pointer cleared, WndProc
        // passes them to the default procedure instead of this dying object.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
    if (m_pLogFile)
        std::fclose(m_pLogFile);
}

bool CTestHall::PrepareFiles(const std::string& strHallExe)
{
    std::string gmrl = GmrlPath();
    WriteIni(gmrl, "SYSTEM", "ExePath", strHallExe);
    std::string hall = FolderOf(strHallExe);
    std::string ini = hall + "ZedoVida.ini";
    WriteIni(ini, "PROXY", "Need", "0");
    WriteIni(ini, "PROXY", "Port", "1080");
    WriteIni(ini, "PROXY", "Sock", "3");
    WriteIni(ini, "PROXY", "Host", "");
    WriteIni(ini, "PROXY", "User", "");
    WriteIni(ini, "PROXY", "pwd", "");
    const char* folders[] = {"users",        "Share",        "Share\\Image", "Share\\Image\\portrait", "Share\\Image\\face",
                             "Share\\advert", "Share\\sound", "Share\\sound\\common"};
    for (const char* f : folders)
        CreateDirectoryA((hall + f).c_str(), nullptr);
    WriteFaceFolder(hall + "Share\\Image\\face\\");
    WriteClickSound(hall + "Share\\sound\\common\\hit.wav");
    WritePortraitFiles(hall + "Share\\Image\\portrait\\", {1, 2, 3});
    std::string users = hall + "users\\5000.dat";
    WriteIni(users, "PLAYER", "FriendColor", "8421440");
    WriteIni(users, "PLAYER", "KnowColor", "10715996");
    WriteIni(users, "PLAYER", "UnwelcomeColor", "3158064");
    // The host list names the test server's web side with its port only:
    // "localhost:<port>", the same server, stays unlisted.
    WriteHostListFile(hall + "Share\\advert\\domain.dat", {ListedWebHost()});
    return GetFileAttributesA(gmrl.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string CTestHall::ListedWebHost()
{
    const char* pszPort = std::getenv("TESK_HTTP_PORT");
    return std::string("127.0.0.1") + (pszPort && *pszPort ? std::string(":") + pszPort : std::string());
}

void CTestHall::ForgetHallPath()
{
    // A null value deletes the key; an empty string, as in PrepareFiles, would leave it there with
    // no value.
    WritePrivateProfileStringA("SYSTEM", "ExePath", nullptr, GmrlPath().c_str());
}

bool CTestHall::CreateWindows()
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &CTestHall::WndProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = HALL_FRAME_CLASS;
    // If an earlier object in this process has registered the class already, this call fails and
    // the window is still created from the existing class.
    RegisterClassA(&wc);
    wc.lpszClassName = kStrangerClass;
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, HALL_FRAME_CLASS, "测试大厅", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320,
                             120, nullptr, nullptr, hInst, nullptr);
    m_hStranger = CreateWindowExA(0, kStrangerClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst,
                                  nullptr);
    if (!m_hWnd || !m_hStranger)
        return false;
    // Set after creation, so messages sent during creation find no object and take the default
    // path. The stranger's window shares WndProc but gets no pointer, so its messages take that
    // path throughout.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

// Fifteen fields told apart by position, so a '|' in the host or title would shift all that
// follow. The handle fits an int because window handles carry 32 significant bits. Lines over 1023
// characters are cut.
std::string CTestHall::MakeLaunchLine(const TestHallLaunch& l, HWND hHall)
{
    char line[1024];
    std::snprintf(line, sizeof line, "%d|%s|%d|%d|%d|%d|%d|%d|%d|0|%s|%d|%d|%d|0", l.nGameId, l.strHost.c_str(),
                  l.nRoomId, static_cast<int>(reinterpret_cast<intptr_t>(hHall)), l.nHallValue, l.nUserId,
                  l.nTableNo, l.nChairNo, l.nWatcher, l.strTitle.c_str(), l.nPort, l.nRoomOptions, l.nRoomFlags);
    return line;
}

bool CTestHall::StartClient(const std::string& strClientExe, const std::string& strLine)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::vector<char> line(strLine.begin(), strLine.end());
    line.push_back('\0');
    // Until the new client announces itself, SendBlock without an explicit target fails instead of
    // using the old window.
    m_hClientMain = nullptr;
    if (!CreateProcessA(strClientExe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        FolderOf(strClientExe).c_str(), &si, &m_client)) {
        Log("start-failed %lu", GetLastError());
        return false;
    }
    Log("started %s", strLine.c_str());
    return true;
}

bool CTestHall::IsClientRunning() const
{
    return m_client.hProcess && WaitForSingleObject(m_client.hProcess, 0) == WAIT_TIMEOUT;
}

bool CTestHall::WaitClientExit(DWORD dwMilliseconds, DWORD* pdwExitCode)
{
    // With no client started there is nothing to wait for. The exit code is written only when a
    // client has ended, so the caller should preset it.
    if (!m_client.hProcess)
        return true;
    bool bEnded = PumpUntil(dwMilliseconds, [this] { return !IsClientRunning(); });
    if (bEnded && pdwExitCode)
        GetExitCodeProcess(m_client.hProcess, pdwExitCode);
    return bEnded;
}

void CTestHall::KillClient()
{
    if (IsClientRunning()) {
        // WaitClientExit can report the 99 afterwards, as the handles stay open. The wait is
        // needed because TerminateProcess returns before the process is gone.
        TerminateProcess(m_client.hProcess, 99);
        WaitForSingleObject(m_client.hProcess, 5000);
    }
}

void CTestHall::Pump(DWORD dwMilliseconds)
{
    // Returns on the first input or after the time given. Sent messages such as WM_COPYDATA are
    // dispatched inside PeekMessageA and do not come out of the loop as msg.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, dwMilliseconds, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    for (size_t i = 0; i < m_lateSigns.size();) {
        // The unsigned difference survives the wrap of the tick count. With dwDue 100, a tick of
        // 0xFFFFFFF0 gives 0xFFFFFF8C, not yet due; a tick of 105 gives 5, due.
        if (GetTickCount() - m_lateSigns[i].dwDue < 0x80000000u) {
            // Copied and erased first: while AnswerSign waits for its receiver, another query can
            // arrive and grow the vector. The index stays, because the next entry has moved into
            // this place.
            LateSign s = m_lateSigns[i];
            m_lateSigns.erase(m_lateSigns.begin() + static_cast<long>(i));
            AnswerSign(s.hWaitDlg, s.lQuery, m_launch.nUserId);
        } else {
            ++i;
        }
    }
}

bool CTestHall::HasLogLine(const std::string& strPrefix) const
{
    for (const std::string& s : m_log) {
        if (s.compare(0, strPrefix.size(), strPrefix) == 0)
            return true;
    }
    return false;
}

void CTestHall::SetLogFile(const std::string& strPath)
{
    if (m_pLogFile)
        std::fclose(m_pLogFile);
    m_pLogFile = std::fopen(strPath.c_str(), "a");
}

void CTestHall::Log(const char* pszFormat, ...)
{
    char line[1024];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(line, sizeof line, pszFormat, args);
    va_end(args);
    m_log.push_back(line);
    if (m_pLogFile) {
        std::fprintf(m_pLogFile, "%lu %s\n", static_cast<unsigned long>(GetTickCount()), line);
        // Flushed line by line, so the file is complete up to a crash. The tick count goes to the
        // file alone; m_log keeps the bare text that HasLogLine compares.
        std::fflush(m_pLogFile);
    }
}

std::vector<BYTE> CTestHall::MakeStartData() const
{
    RoomBlock room = {};
    room.nNoticeNumber = m_launch.nRoomId;
    room.nRoomOptions = m_launch.nRoomOptions;
    std::snprintf(room.szRoomTitle, sizeof room.szRoomTitle, "测试房间%d", m_launch.nRoomId);
    std::snprintf(room.szWebHost, sizeof room.szWebHost, "127.0.0.1");
    std::snprintf(room.szNoticeHost, sizeof room.szNoticeHost, "%s", m_launch.strNoticeHost.c_str());
    std::snprintf(room.szLocation, sizeof room.szLocation, "本地");
    room.nNoticePeriod = m_launch.nNoticePeriod;
    room.nRoomFlags = m_launch.nRoomFlags;
    room.nLevelNamesFlag = 1;
    TableBlock table = {};
    table.nTableNo = m_launch.nTableNo;
    table.nSeatCount = m_launch.nWatcher ? 0 : 1;
    table.nWatcherCount = m_launch.nWatcher ? 1 : 0;
    const PlayerRecord me = MakeRecord(m_launch.nUserId);
    std::vector<BYTE> data(sizeof room + sizeof table + sizeof me + 360, 0);
    std::memcpy(data.data(), &room, sizeof room);
    std::memcpy(data.data() + sizeof room, &table, sizeof table);
    std::memcpy(data.data() + sizeof room + sizeof table, &me, sizeof me);
    const char names[] = "新手|学徒|高手";
    std::memcpy(data.data() + sizeof room + sizeof table + sizeof me, names, sizeof names);
    return data;
}

PlayerRecord CTestHall::MakeRecord(int nUserId) const
{
    PlayerRecord r = {};
    int nChair = -1;
    if (nUserId == m_launch.nUserId) {
        nChair = m_launch.nChairNo;
        std::snprintf(r.szName, sizeof r.szName, "玩家%d", nUserId);
        std::snprintf(r.szNickName, sizeof r.szNickName, "昵称%d", nUserId);
        r.nWatcher = m_launch.nWatcher;
    } else {
        for (int c = 0; c < kChairs; ++c)
            if (nUserId == kBotUserBase + m_launch.nTableNo * 10 + c && (c != m_launch.nChairNo || m_launch.nWatcher))
                nChair = c;
        if (nChair < 0)
            return r;
        std::snprintf(r.szName, sizeof r.szName, "电脑%d", nChair + 1);
    }
    r.nUserId = nUserId;
    r.nPortrait = nChair + 1;
    r.nSilver = 1000 + 100 * nChair;
    r.nLevelId = 1;
    std::snprintf(r.szLevelName, sizeof r.szLevelName, "新手");
    r.nScore = 200 + nChair;
    r.nExpMinutes = 75;
    r.nExpSeconds = 4500;
    r.nDisconnects = 1;
    r.nNetSpeed = 80;
    r.nWins = 3;
    r.nLosses = 1;
    r.nTableNo = m_launch.nTableNo;
    r.nChairNo = nChair;
    return r;
}

std::vector<BYTE> CTestHall::MakeRemoveUser(int nUserId, int nTableNo, int nChairNo, HWND hHallField) const
{
    HallRemoveUser block = {};
    block.nHallWnd = static_cast<int>(reinterpret_cast<intptr_t>(hHallField ? hHallField : m_hWnd));
    block.nUserId = nUserId;
    block.nTableNo = nTableNo;
    block.nChairNo = nChairNo;
    std::vector<BYTE> plain(sizeof block);
    std::memcpy(plain.data(), &block, sizeof block);
    return plain;
}

bool CTestHall::SendBlock(DWORD dwKind, const std::vector<BYTE>& plain, HWND hFrom, UINT nLength, HWND hTo)
{
    HWND hTarget = hTo ? hTo : m_hClientMain;
    if (!hTarget)
        return false;
    // The default length is rounded up to whole cipher blocks: 20 bytes give 35 / 16 * 16 = 32. A
    // length from the caller replaces it and must not exceed sealed, from which WM_COPYDATA
    // copies.
    std::vector<BYTE> sealed;
    EncryptHallData(ZflGetHallLinkKey(), plain.data(), static_cast<UINT>(plain.size()), sealed);
    // A block of whole cipher blocks, as the client's own.
    UINT nSend = nLength ? nLength : static_cast<UINT>((plain.size() + 15) / 16 * 16);
    COPYDATASTRUCT cds = {};
    cds.dwData = dwKind;
    cds.cbData = nSend;
    cds.lpData = sealed.data();
    DWORD_PTR result = 0;
    HWND hSender = hFrom ? hFrom : m_hWnd;
    Log("send kind %lu len %u from %s", static_cast<unsigned long>(dwKind), nSend,
        hSender == m_hWnd ? "hall" : "stranger");
    // True means that the target window handled the message within 5 s, not that it accepted the
    // block: its result is dropped.
    return SendMessageTimeoutA(hTarget, WM_COPYDATA, reinterpret_cast<WPARAM>(hSender),
                               reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 5000, &result) != 0;
}

void CTestHall::AnswerSign(HWND hWaitDlg, LPARAM lQuery, int nUserId)
{
    HallSignAnswer answer = {};
    answer.nUserId = nUserId;
    std::snprintf(answer.szSign, sizeof answer.szSign, "sign%d", nUserId);
    // The query's value goes back with the answer, which is sent to the waiting dialog and not to
    // the client's main window.
    answer.nQuery = static_cast<int>(lQuery);
    std::vector<BYTE> plain(sizeof answer);
    std::memcpy(plain.data(), &answer, sizeof answer);
    SendBlock(WM_GAME_CD_SIGN_ANSWER, plain, nullptr, 0, hWaitDlg);
}

void CTestHall::OnCopyData(HWND hFrom, const COPYDATASTRUCT* pCds)
{
    unsigned long nKind = static_cast<unsigned long>(pCds->dwData);
    if (nKind == WM_GAME_CD_STATUS || nKind == WM_GAME_CD_STATUS_DISCONNECTED) {
        TestHallReport r;
        r.dwKind = pCds->dwData;
        std::memcpy(r.anValues, pCds->lpData, std::min<size_t>(pCds->cbData, sizeof r.anValues));
        m_reports.push_back(r);
        const int* v = r.anValues;
        Log("report kind %lu len %lu wnd %d user %d table %d chair %d major %d watcher %d disconnected %d game %d "
            "minor %d room %d",
            nKind, static_cast<unsigned long>(pCds->cbData), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
            v[9]);
        return;
    }
    // Rounded down to whole cipher blocks, so 40 bytes give 32; with fewer than 16 nothing is
    // deciphered and the block is logged by kind and length.
    std::vector<BYTE> plain(pCds->cbData / 16 * 16);
    UINT nOut = 0;
    if (!plain.empty())
        CZflCipher::CipherTransform(ZflGetHallLinkKey(), 128, static_cast<const BYTE*>(pCds->lpData),
                                    static_cast<UINT>(plain.size()), plain.data(), &nOut,
                                    ZFL_METHOD_AES | ZFL_CODEC_DECODE);
    if (nKind == WM_GAME_CD_OPEN_URL && plain.size() >= sizeof(HallOpenUrlRequest)) {
        HallOpenUrlRequest r;
        std::memcpy(&r, plain.data(), sizeof r);
        // The text comes from the other process, so it is terminated in the copy before %s reads
        // it.
        r.szUrl[255] = '\0';
        Log("open-url len %lu user %d value %d url %s", static_cast<unsigned long>(pCds->cbData), r.nUserId,
            r.nValue, r.szUrl);
    } else if (nKind == WM_GAME_CD_SWITCH_ROOM && plain.size() >= sizeof(HallSwitchRoomRequest)) {
        HallSwitchRoomRequest r;
        std::memcpy(&r, plain.data(), sizeof r);
        Log("switch-room len %lu user %d target %d", static_cast<unsigned long>(pCds->cbData), r.nUserId,
            r.nTargetRoom);
    } else {
        Log("copydata kind %lu len %lu", nKind, static_cast<unsigned long>(pCds->cbData));
    }
    (void)hFrom;
}

LRESULT CALLBACK CTestHall::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CTestHall* pHall = reinterpret_cast<CTestHall*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pHall)
        return pHall->OnMessage(hWnd, uMsg, wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CTestHall::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_GAME_HALL_MAIN_WINDOW:
        m_hClientMain = reinterpret_cast<HWND>(wParam);
        Log("main-window table %d", static_cast<int>(lParam));
        if (m_bSendStartData) {
            // After this message has returned: the client sends it with a time-out.
            PostMessageA(hWnd, WM_APP + 1, 0, 0);
        }
        return 1;
    case WM_APP + 1:
        SendBlock(WM_GAME_CD_ENTER_DATA, MakeStartData());
        return 0;
    case WM_GAME_HALL_RELAY:
        Log("relay %d", static_cast<int>(lParam));
        return 0;
    case WM_GAME_HALL_USER_INFO: {
        Log("user-info %d", static_cast<int>(lParam));
        const PlayerRecord r = MakeRecord(static_cast<int>(lParam));
        if (r.nUserId != 0 && reinterpret_cast<HWND>(wParam) == m_hClientMain) {
            std::vector<BYTE> plain(sizeof r);
            std::memcpy(plain.data(), &r, sizeof r);
            SendBlock(WM_GAME_CD_PLAYER_INFO, plain);
        }
        return 0;
    }
    case WM_GAME_HALL_CHANGE_CLOTHING:
        Log("clothing %d", static_cast<int>(wParam));
        return 0;
    case WM_GAME_HALL_BECOME_MEMBER:
        Log("member %d", static_cast<int>(wParam));
        return 0;
    case WM_GAME_HALL_SIGN_QUERY: {
        HWND hWaitDlg = reinterpret_cast<HWND>(wParam);
        Log("sign-query");
        switch (m_signMode) {
        case SIGN_ANSWER:
            AnswerSign(hWaitDlg, lParam, m_launch.nUserId);
            break;
        case SIGN_OTHER_USER:
            AnswerSign(hWaitDlg, lParam, m_launch.nUserId + 1);
            break;
        case SIGN_LATE:
            m_lateSigns.push_back({GetTickCount() + kLateSignMs, hWaitDlg, lParam});
            break;
        case SIGN_NONE:
            break;
        }
        return 0;
    }
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 1;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
