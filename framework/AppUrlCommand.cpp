#include "AppUrlCommand.h"

#include "HallLink.h"

#include <atomic>
#include <cstring>

namespace {

const char kOldScheme[] = "kvnold:";
const char kNewScheme[] = "kvnnew:";
const char kAppScheme[] = "kvnapp:";

std::atomic<int> g_nLive{0};

BOOL StartsNoCase(const CString& s, LPCTSTR pszPrefix)
{
    const int n = static_cast<int>(std::strlen(pszPrefix));
    return s.GetLength() >= n && s.Left(n).CompareNoCase(pszPrefix) == 0;
}

} // namespace

CAppUrlCommand::CAppUrlCommand(IAppUrlOwner* pOwner, LPCTSTR pszUrl)
    : m_pOwner(pOwner)
{
    m_strUrl.Format("%s", pszUrl ? pszUrl : "");
    ++g_nLive;
}

CAppUrlCommand::~CAppUrlCommand()
{
    --g_nLive;
}

int CAppUrlCommand::LiveCount()
{
    return g_nLive;
}

BOOL CAppUrlCommand::IsOldLink() const { return StartsNoCase(m_strUrl, kOldScheme); }
BOOL CAppUrlCommand::IsNewLink() const { return StartsNoCase(m_strUrl, kNewScheme); }
BOOL CAppUrlCommand::IsBlankPage() const { return m_strUrl.CompareNoCase("about:blank") == 0; }
BOOL CAppUrlCommand::IsHttpLink() const { return StartsNoCase(m_strUrl, "http:"); }
BOOL CAppUrlCommand::IsAppCommand() const { return StartsNoCase(m_strUrl, kAppScheme); }

BOOL CAppUrlCommand::IsAppWord(LPCTSTR pszWord) const
{
    CString command;
    command.Format("%s//%s/", kAppScheme, pszWord);
    return m_strUrl.CompareNoCase(command) == 0;
}

BOOL CAppUrlCommand::IsChangeClothingCommand() const { return IsAppWord("changeclothing"); }
BOOL CAppUrlCommand::IsBecomeMemberCommand() const { return IsAppWord("becomemember"); }
BOOL CAppUrlCommand::IsMemberCloseCommand() const { return IsAppWord("memberclose"); }

int CAppUrlCommand::Handle()
{
    if (IsOldLink() || IsNewLink()) {
        m_bPosted = m_pOwner != nullptr && m_pOwner->PostUrlCommand(this);
        return 1;
    }
    if (!IsAppCommand())
        return 0;
    if (IsChangeClothingCommand() || IsBecomeMemberCommand()) {
        if (m_pOwner != nullptr) {
            const UINT message = IsChangeClothingCommand() ? WM_GAME_HALL_CHANGE_CLOTHING : WM_GAME_HALL_BECOME_MEMBER;
            m_pOwner->PostToHallFrame(message, static_cast<WPARAM>(m_pOwner->GetUserId()), 0);
        }
        return 1;
    }
    return IsMemberCloseCommand() ? 1 : 0;
}

int CAppUrlCommand::Open()
{
    if (m_pOwner == nullptr || !(IsNewLink() || IsOldLink()))
        return 1;
    CString url = ToHttpUrl();
    // Signing admits only listed hosts (MakeSignedUrl); a kvnold target
    // still meets the control's host filter when it navigates.
    if (!m_pOwner->IsNoHallMode())
        url = m_pOwner->MakeSignedUrl(url, TRUE);
    if (IsNewLink())
        m_pOwner->OpenUrlInBrowser(url, FALSE);
    else if (IsOldLink())
        m_pOwner->NavigateTo(url);
    return 1;
}

CString CAppUrlCommand::ToHttpUrl() const
{
    const int nColon = m_strUrl.Find(':');
    return nColon < 0 ? CString("http") : CString("http") + m_strUrl.Mid(nColon);
}

CString AppendUrlQuery(LPCTSTR pszUrl, LPCTSTR pszQuery)
{
    CString url(pszUrl ? pszUrl : "");
    if (pszQuery == nullptr || *pszQuery == '\0')
        return url;
    url += url.Find('?') < 0 ? '?' : '&';
    url += pszQuery;
    return url;
}
