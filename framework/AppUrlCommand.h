// CAppUrlCommand: what an address in a page shown inside the client asks
// for. "kvnold:" opens the http address in the same web control, "kvnnew:"
// in the user's browser, "kvnapp://<word>/" is an application command.
// The web control builds one for every navigation; the world it acts on
// comes through IAppUrlOwner, so the commands also run without windows.
#pragma once

#include "AfxString.h"
#include "AfxTypes.h"

class CAppUrlCommand;

// The web control that owns a command, and the application behind it.
class IAppUrlOwner {
public:
    virtual ~IAppUrlOwner() = default;
    // Posts WM_GAME_URL_COMMAND with the command to the control's own
    // window, handed over; FALSE when the post failed (the command is
    // still the caller's).
    virtual BOOL PostUrlCommand(CAppUrlCommand* pCommand) = 0;
    // The control goes to the address (through its navigation filter).
    virtual void NavigateTo(LPCTSTR pszUrl) = 0;
    // The application's: a message to the hall's frame window, the user,
    // the no-hall mode, the signed address, the browser start.
    virtual int PostToHallFrame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual int GetUserId() = 0;
    virtual BOOL IsNoHallMode() = 0;
    virtual CString MakeSignedUrl(LPCTSTR pszUrl, BOOL bSign) = 0;
    virtual void OpenUrlInBrowser(LPCTSTR pszUrl, BOOL bSign) = 0;
};

class CAppUrlCommand {
public:
    CAppUrlCommand(IAppUrlOwner* pOwner, LPCTSTR pszUrl);
    virtual ~CAppUrlCommand();
    CAppUrlCommand(const CAppUrlCommand&) = delete;
    CAppUrlCommand& operator=(const CAppUrlCommand&) = delete;

    // The scheme tests ignore case.
    virtual BOOL IsOldLink() const;    // "kvnold:"
    virtual BOOL IsNewLink() const;    // "kvnnew:"
    virtual BOOL IsBlankPage() const;  // "about:blank"
    virtual BOOL IsHttpLink() const;   // "http:"
    virtual BOOL IsAppCommand() const; // "kvnapp:"
    // 1 when the command takes the address (the navigation is cancelled):
    // old and new links are posted to the control (WasPosted tells whether
    // the post went), change-clothing and become-member post their hall
    // message, member-close does nothing here. 0 for anything else.
    virtual int Handle();
    // Run by the control when the posted command arrives: the http address,
    // signed unless in no-hall mode, opens in the browser (new link) or in
    // the control (old link); other addresses do nothing. Answers 1.
    virtual int Open();
    // "http" and the address from its first ':' on ("http" without one).
    virtual CString ToHttpUrl() const;

    // The whole address is "kvnapp://<word>/", in any case.
    BOOL IsChangeClothingCommand() const;
    BOOL IsBecomeMemberCommand() const;
    BOOL IsMemberCloseCommand() const;

    const CString& GetUrl() const { return m_strUrl; }
    IAppUrlOwner* GetOwner() const { return m_pOwner; }
    // Handle posted the command to the control: it is the window's now.
    BOOL WasPosted() const { return m_bPosted; }
    // Commands made and not yet destroyed in the process (a leak or a
    // double release shows here).
    static int LiveCount();

private:
    BOOL IsAppWord(LPCTSTR pszWord) const;

    CString m_strUrl;
    IAppUrlOwner* m_pOwner;
    BOOL m_bPosted = FALSE;
};

// The address with the query appended after '?', or after '&' when it
// already has a '?'; unchanged for an empty query.
CString AppendUrlQuery(LPCTSTR pszUrl, LPCTSTR pszQuery);
