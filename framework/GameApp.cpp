/*
 * Supplies the application object's parts that work without the hall's messages: starting
 * processes, leaving a table, opening addresses, silver notices, paths and portraits. Methods
 * reach the game through what CGameState stores and through the main window's frame, the channel
 * and m_pUi, and check those pointers for null before use. Process starts funnel through
 * LaunchProcess. Opening an address hands a heap block to a worker thread, which passes it on to
 * the main window; exactly one side owns the block at a time.
 */
#include "GameApp.h"

#include "GameChannel.h"
#include "GamePanes.h"
#include "GameMessages.h"
#include "GameMsgDlg.h"
#include "ZflHandover.h"
#include "MachineId.h"
#include "WaitCursor.h"
#include "ZflSystem.h"
#include "Util.h"

#include <cstring>
#include <vector>

namespace {

const char kStartFromHall[] = "该程序必须从游戏大厅中启动,是否启动游戏大厅？";
// GetSkinWebUrl appends directly to the root, so the default ends with a slash.
const char kDefaultWebRoot[] = "http://www.tesk.example/";
const char kDefaultForum[] = "http://bbs.tesk.example/";
const int kBrowserStatusSeconds = 15;
const size_t kBrowserStatusChars = 32;

// What the browser thread gets and gives back to the main window.
struct BrowserJob {
    // The window handle is held in 32 bits, which is enough because Windows keeps window handles
    // within 32 significant bits. With the 1024 text bytes this makes the 1028 asserted below.
    uint32_t hMainWnd;
    char szUrl[1024];
};
static_assert(sizeof(BrowserJob) == 1028, "BrowserJob");

// The bytes of the first nChars characters of a GBK text.
int GbkCharsLength(const CString& text, size_t nChars)
{
    // Counts characters but returns bytes: with nChars 2, a text of one ASCII letter and one
    // double-byte character gives 1 + 2 = 3. A lead byte that ends the text counts as one byte, so
    // the result never passes the text's length.
    int n = 0;
    for (size_t i = 0; i < nChars && n < text.GetLength(); ++i)
        n += AfxIsGbkLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.GetLength() ? 2 : 1;
    return n;
}

// Runs on the worker thread and owns pParam from the start. The inner block ends the wait cursor
// before the job is handed back.
UINT BrowserThreadProc(LPVOID pParam)
{
    BrowserJob* pJob = static_cast<BrowserJob*>(pParam);
    {
        CWaitCursor wait;
        GameOpenUrlInBrowser(pJob->szUrl);
    }
    HWND hMain = reinterpret_cast<HWND>(static_cast<uintptr_t>(pJob->hMainWnd));
    // Registered before the post, because the main window may handle the message before
    // PostMessageA has even returned.
    ZflHandoverGive(HandoverKind::BrowserJob, pJob);
    // A failed post frees the block unless a receiver took it meanwhile.
    if ((!hMain || !::PostMessageA(hMain, WM_GAME_BROWSER_DONE, reinterpret_cast<WPARAM>(pJob), 0)) &&
        ZflHandoverTake(HandoverKind::BrowserJob, pJob))
        delete[] reinterpret_cast<BYTE*>(pJob);
    return 0;
}

int ReadInt(const BYTE* p, int nOffset)
{
    // Copied bytewise, since an answer body need not be aligned for an int. The caller must have
    // checked that nOffset + 4 bytes exist.
    int v;
    std::memcpy(&v, p + nOffset, sizeof v);
    return v;
}

} // namespace

CGameApp::CGameApp(LPCTSTR pszAppName, int nDefaultPort, int nClientMajor, int nClientMinor)
    : CWinApp(pszAppName), CGameState(pszAppName, nDefaultPort, nClientMajor, nClientMinor)
{
    // A screen height of 600 counts as small, 601 does not.
    m_bSmallScreen = GetSystemMetrics(SM_CYSCREEN) < 601;
}

CGameApp::~CGameApp()
{
    ClearHallQueries();
    // The relaunch happens this late so that the derived game object is already gone. For the same
    // reason the virtual calls made from here reach CGameApp's own RelaunchSelf and LaunchProcess,
    // not a game's override.
    if (m_bRelaunchOnExit)
        RelaunchSelf();
}

CString CGameApp::GetProcessCommandLine()
{
    return CString(GetCommandLineA());
}

int CGameApp::ParseHallCommandLine()
{
    // Without a hall there is no line to parse, so this test must come before the question box.
    // Starting the hall still answers 0: this process ends and the hall is expected to start the
    // game itself.
    if (IsNoHallMode())
        return 1;
    if (ApplyHallCommandLine(GetProcessCommandLine()))
        return 1;
    if (AfxMessageBox(kStartFromHall, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        StartZedoVida();
    return 0;
}

BOOL CGameApp::LaunchProcess(LPCTSTR pszApplication, LPCTSTR pszCommandLine, WORD wShowWindow)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // Without this flag Windows ignores wShowWindow.
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = wShowWindow;
    PROCESS_INFORMATION pi = {};
    // CreateProcess may write into the command line.
    std::vector<char> line(pszCommandLine, pszCommandLine + std::strlen(pszCommandLine) + 1);
    BOOL ok = CreateProcessA(pszApplication, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    // Closing the handles does not end the new process; it only gives up this program's
    // references, as nothing waits for it.
    if (ok) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    return ok;
}

static CString ProgramPath()
{
    // Zeroed, so a failed query yields an empty path.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return CString(path);
}

BOOL CGameApp::RelaunchSelf()
{
    CString line = MakeRelaunchLine();
    return LaunchProcess(ProgramPath(), line, SW_MAXIMIZE);
}

BOOL CGameApp::RelaunchWithArgs(LPCTSTR pszArgs)
{
    // These change the stored launch fields, not just the new command line, and stay changed when
    // the launch fails.
    m_launch.nRelaunched = 1;
    m_launch.nWatcher = 0;
    CString line = ProgramPath() + " " + (pszArgs ? pszArgs : "");
    // 1023 characters plus the terminator make 1024 bytes; longer arguments are cut. The path also
    // goes in separately, so Windows does not have to find the program in the line.
    return LaunchProcess(ProgramPath(), line.Left(1023), SW_MAXIMIZE);
}

BOOL CGameApp::StartZedoVida()
{
    CString hall = GetHallExePath();
    if (hall.IsEmpty())
        return FALSE;
    return LaunchProcess(hall, "", SW_SHOWNORMAL);
}

void CGameApp::QuitTable()
{
    // The leave request needs the open connection, so it comes first and CloseChannel last.
    if (CGameChannel* pChannel = GetChannel())
        pChannel->LeaveTable(GetUserId(), GetChairNo());
    ResetTablePane();
    CloseChannel();
}

IGameFrame* CGameApp::GetFrame() const
{
    // A cast across to the frame interface: null both without a main window and when the window is
    // not a game frame.
    return dynamic_cast<IGameFrame*>(m_pMainWnd);
}

int CGameApp::IsGamePlaying()
{
    IGameFrame* pFrame = GetFrame();
    IGameTablePane* pTable = pFrame ? pFrame->GetTablePane() : nullptr;
    return pTable && pTable->IsGameRunning() ? 1 : 0;
}

void CGameApp::ResetTablePane()
{
    IGameFrame* pFrame = GetFrame();
    // Does nothing while no frame or table pane exists, so it can be called during start-up or
    // shutdown.
    if (IGameTablePane* pTable = pFrame ? pFrame->GetTablePane() : nullptr)
        pTable->CleanUpTable();
}

int CGameApp::AppendChatText(LPCTSTR pszMarkup)
{
    return m_pUi ? m_pUi->AppendChatText(pszMarkup) : 0;
}

void CGameApp::OpenUrlInBrowser(LPCTSTR pszUrl, BOOL bSign)
{
    CWaitCursor wait;
    CString url(pszUrl ? pszUrl : "");
    CString status;
    // The status text is built before signing, so it shows the plain address and not the
    // signature. The cut at 32 characters can be up to 64 bytes.
    status.Format("正在打开%s...", (LPCTSTR)url.Left(GbkCharsLength(url, kBrowserStatusChars)));
    ShowStatusTextFor(status, kBrowserStatusSeconds);
    if (bSign)
        url = MakeSignedUrl(url, TRUE);
    // Allocated as bytes: the frame frees the block it gets back.
    BrowserJob* pJob = reinterpret_cast<BrowserJob*>(new BYTE[sizeof(BrowserJob)]());
    // Without a main window this is 0, and the worker then frees the block itself.
    pJob->hMainWnd = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr));
    // Cut to the block, never inside a double-byte character.
    std::memcpy(pJob->szUrl, url, GbkFitLength(url, url.GetLength(), sizeof pJob->szUrl - 1));
    // Once the thread runs it owns the block; only a failed start leaves it to be freed here.
    if (AfxBeginThread(&BrowserThreadProc, pJob) == nullptr)
        delete[] reinterpret_cast<BYTE*>(pJob);
}

void CGameApp::CloseChannel()
{
    if (CGameChannel* pChannel = GetChannel())
        pChannel->CloseConnection();
}

void CGameApp::ListSoundFolders(CStringList& list0, CStringList& list1)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(GetExeDir() + "Sound\\*.*", &fd);
    // No match leaves both lists as they were. Found names are appended, so a caller wanting a
    // fresh list must empty it first.
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0)
            continue;
        // "0abc" goes to list0 and "1abc" to list1; a folder starting with another character is
        // skipped.
        if (fd.cFileName[0] == '0')
            list0.AddTail(CString(fd.cFileName));
        else if (fd.cFileName[0] == '1')
            list1.AddTail(CString(fd.cFileName));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Answer bodies of a refused start: int 2 the silver carried, int 3 the
// room's limit. Without the safe box a notice that ends the game; otherwise
// the question (limit, carried, the difference), and on OK the safe-box pane
// moves the limit.
void CGameApp::OfferSafeBoxForLimit(const BYTE* pAnswer, int nLength, LPCTSTR pszNotice, LPCTSTR pszQuestion,
                                    BOOL bBelowMinimum)
{
    // The two ints occupy bytes 8 to 15, hence the minimum of 16.
    if (!pAnswer || nLength < 16 || !m_pUi)
        return;
    int nCarried = ReadInt(pAnswer, 8);
    int nLimit = ReadInt(pAnswer, 12);
    if (!CanUseSafeBox()) {
        m_pUi->ShowNoticeBox(pszNotice, 10, 65);
        return;
    }
    CString text;
    // pszQuestion is a format that must take exactly three ints in this order. The flag keeps the
    // difference positive: limit 1000 with 300 carried gives 700 missing, limit 5000 with 8000
    // carried gives 3000 too much.
    text.Format(pszQuestion, nLimit, nCarried, bBelowMinimum ? nLimit - nCarried : nCarried - nLimit);
    if (m_pUi->ShowMessageBox(text, 10, 33, FALSE) == 1)
        m_pUi->SafeBoxTransfer(nLimit);
}

void CGameApp::OfferWithdrawForMinSilver(const BYTE* pAnswer, int nLength)
{
    OfferSafeBoxForLimit(pAnswer, nLength, "客官您的银子不够啦，取点银子再来吧！",
                         "本房间最少需携带银子%d两\r\n您只携带了%d两\r\n仍少了%d两,是否从保险箱划银？", TRUE);
}

void CGameApp::OfferDepositForMaxSilver(const BYTE* pAnswer, int nLength)
{
    OfferSafeBoxForLimit(pAnswer, nLength, "客官，您的银子也太多了，快去存起来吧！",
                         "本房间最多可携带银子%d两\r\n您携带了%d两\r\n仍超了%d两,是否将银子存入保险箱？", FALSE);
}

void CGameApp::ShowFailureChatLine(LPCTSTR pszText, LPCTSTR pszFallback)
{
    if (!m_pUi)
        return;
    // The line holds at most 255 bytes: the server's text is cut, at a whole
    // character, so that the markup and the line end stay.
    const char kHead[] = " <z=kv系统通知> <c=255>";
    const char kEnd[] = "\r\n";
    const size_t kMaxLine = 255;
    // A null or empty server text falls back to the fixed one, so the line always says something.
    CString text = (pszText && *pszText) ? CString(pszText) : CString(pszFallback);
    // The sizes of head and end are taken without their terminators; what remains of 255 is the
    // room for the text.
    size_t n = GbkFitLength(text, (size_t)text.GetLength(), kMaxLine - (sizeof kHead - 1) - (sizeof kEnd - 1));
    m_pUi->AppendChatText(CString(kHead) + CString(text, (int)n) + kEnd);
}

void CGameApp::ShowWelfareConfigResult(BOOL bSuccess, LPCTSTR pszText)
{
    // Success is silent; only a failure reaches the chat.
    if (!bSuccess)
        ShowFailureChatLine(pszText, "获取低保活动配置失败!");
}

void CGameApp::ShowWelfareClaimResult(BOOL bSuccess, LPCTSTR pszText, int nAmount)
{
    if (!bSuccess) {
        ShowFailureChatLine(pszText, "领取银子失败!");
        return;
    }
    // The failure path above needs no such test, because ShowFailureChatLine makes its own.
    if (!m_pUi)
        return;
    CString text;
    text.Format("已赠送银子%d两到%s中!", nAmount, "游戏");
    m_pUi->ShowMessageBox(text, 10, 65, TRUE);
}

// --- Paths ------------------------------------------------------------------------

CString CGameApp::GetTempDir() const
{
    CString dir = GetExeDir() + "temp\\";
    // Checked on each call, so a folder deleted while the program runs is created again.
    if (!FileExists(dir, 1))
        CreateDirectoryA(dir, nullptr);
    return dir;
}

CString CGameApp::GetUserDataPath() const
{
    CString path;
    // No separator is added, so GetHallDir must end with a backslash. User 1234 gives
    // "users\1234.dat" below it.
    path.Format("%susers\\%d.dat", (LPCTSTR)GetHallDir(), GetUserId());
    return path;
}

CString CGameApp::GetHallIniPath() const
{
    CString path;
    path.Format("%s%s.ini", (LPCTSTR)GetHallDir(), "ZedoVida");
    return path;
}

CString CGameApp::GetPortraitDir() const
{
    return GetHallDir() + "Share\\Image\\portrait\\";
}

// The maker's web root and forum are settings: [WEB] Root and Forum of the
// program's settings.
CString CGameApp::GetWebRoot() const
{
    char root[260] = {};
    // Read anew on each call, so a changed setting takes effect without a restart.
    ZflGetProfileString("WEB", "Root", kDefaultWebRoot, root, sizeof root, GetAppIniPath());
    return root;
}

CString CGameApp::GetForumUrl() const
{
    char forum[260] = {};
    ZflGetProfileString("WEB", "Forum", kDefaultForum, forum, sizeof forum, GetAppIniPath());
    return forum;
}

CString CGameApp::GetSkinWebUrl() const
{
    CString url;
    // The root is used as configured: a root in the settings needs its closing slash here, unlike
    // in GetMakerPageUrl.
    url.Format("%sskin/%s/", (LPCTSTR)GetWebRoot(), GetAppName());
    return url;
}

CString CGameApp::GetMakerPageUrl(LPCTSTR pszPath) const
{
    char root[260] = {};
    ZflGetProfileString("WEB", "Root", kDefaultWebRoot, root, sizeof root, GetAppIniPath());
    CString url(root);
    // Trailing slashes go because pszPath brings its own: a root ending in "/" and "/security/"
    // join with a single slash. A path without a leading slash would run into the host name.
    url.TrimRight('/');
    url += pszPath;
    return url;
}

// --- Portraits --------------------------------------------------------------------

int CGameApp::LoadPortrait(int nPortrait)
{
    return m_portraits.LoadPortrait(GetPortraitDir(), nPortrait);
}

void CGameApp::LoadSeatPortraits()
{
    for (int nChair = 0; nChair < kMaxSeats; ++nChair) {
        const PlayerRecord* r = GetSeatRecord(nChair);
        // A seat without a record or with user id 0 is empty and has no portrait to load.
        if (r && r->nUserId != 0)
            LoadPortrait(r->nPortrait);
    }
}
