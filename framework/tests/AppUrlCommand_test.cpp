// URL commands: what each address is, what Handle and Open do with it.
#include "AppUrlCommand.h"

#include "HallLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the commands ask of the control and the application.
class CFakeOwner : public IAppUrlOwner {
public:
    // PostUrlCommand returns this but records the command either way, so posted counts attempts
    // and not successes.
    BOOL m_bPostWorks = TRUE;
    BOOL m_bNoHall = FALSE;
    // Plain pointers, kept to compare identity and never deleted here: the tests' commands are
    // locals that end with their own scope.
    std::vector<CAppUrlCommand*> posted;
    std::vector<std::string> calls;

    BOOL PostUrlCommand(CAppUrlCommand* p) override
    {
        posted.push_back(p);
        return m_bPostWorks;
    }
    void NavigateTo(LPCTSTR pszUrl) override { calls.push_back(std::string("navigate ") + pszUrl); }
    int PostToHallFrame(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back("hall " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 1;
    }
    // This id must come back as the wParam of a hall message, which is why the expected calls end
    // in " 5000 0".
    int GetUserId() override { return 5000; }
    BOOL IsNoHallMode() override { return m_bNoHall; }
    CString MakeSignedUrl(LPCTSTR pszUrl, BOOL bSign) override
    {
        return bSign ? AppendUrlQuery(pszUrl, "uid=5000&sign=s") : CString(pszUrl);
    }
    // A set bSign would show as a trailing " signed". No expected row has it, so Open has to pass
    // an address that is already signed, with bSign off.
    void OpenUrlInBrowser(LPCTSTR pszUrl, BOOL bSign) override
    {
        calls.push_back(std::string("browser ") + pszUrl + (bSign ? " signed" : ""));
    }
};

} // namespace

TEST(AppUrlCommand, WhatEachAddressIs)
{
    // old, new, blank, http, app, change clothing, become member, member close
    struct Row { const char* url; const char* flags; } rows[] = {
        {"kvnold://127.0.0.1/a", "o......."},
        {"KvnOld:x", "o......."},
        {"KVNNEW://x/y", ".n......"},
        {"about:blank", "..b....."},
        {"ABOUT:BLANK", "..b....."},
        {"about:blank#x", "........"},
        {"http://x/", "...h...."},
        {"HTTP:x", "...h...."},
        {"https://x/", "........"},
        {"kvnapp://changeclothing/", "....ac.."},
        {"KVNAPP://ChangeClothing/", "....ac.."},
        {"kvnapp://changeclothing", "....a..."},   // without its final '/'
        {"kvnapp://changeclothing/x", "....a..."},
        {"kvnapp://becomemember/", "....a.m."},
        {"kvnapp://memberclose/", "....a..c"},
        {"kvnapp://other/", "....a..."},
        {"kvnapp:changeclothing/", "....a..."},
        {"kvnold", "........"},
        {"", "........"},
    };
    for (const Row& r : rows) {
        // No owner is given, so telling the kinds apart must work from the address alone.
        CAppUrlCommand c(nullptr, r.url);
        // The order must match the columns of the table, since the flags are compared by position.
        const BOOL got[8] = {c.IsOldLink(), c.IsNewLink(), c.IsBlankPage(), c.IsHttpLink(), c.IsAppCommand(),
                             c.IsChangeClothingCommand(), c.IsBecomeMemberCommand(), c.IsMemberCloseCommand()};
        std::string flags;
        // A false answer gives '.', a true one the row's own letter, or '?' where the row expects
        // none. If about:blank#x were taken for a blank page, flags would read "..?....." and the
        // failure would show which test was wrong.
        for (int i = 0; i < 8; ++i)
            flags += got[i] ? r.flags[i] == '.' ? '?' : r.flags[i] : '.';
        EXPECT_EQ(r.flags, flags) << r.url;
    }
}

TEST(AppUrlCommand, HandleTakesLinksAndKnownCommands)
{
    const std::string clothing = "hall " + std::to_string(WM_GAME_HALL_CHANGE_CLOTHING) + " 5000 0";
    const std::string member = "hall " + std::to_string(WM_GAME_HALL_BECOME_MEMBER) + " 5000 0";
    // An empty call means that nothing reaches the owner. The memberclose row returns 1 with
    // neither a post nor a call, while changeclothing without its final '/' returns 0 like an
    // unknown command.
    struct Row { const char* url; int result; bool posted; std::string call; } rows[] = {
        {"kvnold://127.0.0.1/a", 1, true, ""},
        {"KVNNEW://127.0.0.1/a", 1, true, ""},
        {"kvnapp://changeclothing/", 1, false, clothing},
        {"kvnapp://BecomeMember/", 1, false, member},
        {"kvnapp://memberclose/", 1, false, ""},
        {"kvnapp://changeclothing", 0, false, ""},
        {"kvnapp://unknown/", 0, false, ""},
        {"about:blank", 0, false, ""},
        {"http://127.0.0.1/", 0, false, ""},
        {"javascript:void(0)", 0, false, ""},
    };
    for (const Row& r : rows) {
        // A new owner for each row keeps the counts below absolute: one post or none, one call or
        // none.
        CFakeOwner owner;
        CAppUrlCommand c(&owner, r.url);
        EXPECT_EQ(r.result, c.Handle()) << r.url;
        EXPECT_EQ(r.posted, c.WasPosted() != FALSE) << r.url;
        // ASSERT and not EXPECT, because the next step reads posted[0] and must not run on an
        // empty list.
        ASSERT_EQ(r.posted ? 1u : 0u, owner.posted.size()) << r.url;
        if (r.posted) {
            // The owner has to receive this very object and not a copy of it.
            EXPECT_EQ(&c, owner.posted[0]);
        }
        EXPECT_EQ(r.call.empty() ? 0u : 1u, owner.calls.size()) << r.url;
        // The count above is an EXPECT, which goes on after a failure, so calls is tested again
        // before its first entry is read.
        if (!r.call.empty() && !owner.calls.empty()) {
            EXPECT_EQ(r.call, owner.calls[0]) << r.url;
        }
    }
    // A post that fails leaves the command with its maker.
    CFakeOwner refusing;
    refusing.m_bPostWorks = FALSE;
    CAppUrlCommand c(&refusing, "kvnold://x/");
    // Still 1: the result says that the address was recognised, and WasPosted alone tells whether
    // the post went through.
    EXPECT_EQ(1, c.Handle());
    EXPECT_FALSE(c.WasPosted());
}

TEST(AppUrlCommand, OpenSignsUnlessThereIsNoHall)
{
    // The scheme picks the way out, kvnnew to the browser and kvnold to NavigateTo, and noHall
    // decides on the signature. A null call means that the owner must hear nothing.
    struct Row { const char* url; BOOL noHall; const char* call; } rows[] = {
        {"kvnnew://127.0.0.1/p?a=1", FALSE, "browser http://127.0.0.1/p?a=1&uid=5000&sign=s"},
        {"KVNNEW://h/p", TRUE, "browser http://h/p"},
        {"kvnold://h/p", FALSE, "navigate http://h/p?uid=5000&sign=s"},
        {"kvnold://h/p", TRUE, "navigate http://h/p"},
        // Only links open: an application command reaching Open does nothing.
        {"kvnapp://memberclose/", FALSE, nullptr},
        {"http://h/p", FALSE, nullptr},
    };
    // The count is shared by all commands, so the test compares with the value found at its start
    // instead of assuming zero.
    const int nLive = CAppUrlCommand::LiveCount();
    for (const Row& r : rows) {
        CFakeOwner owner;
        owner.m_bNoHall = r.noHall;
        CAppUrlCommand c(&owner, r.url);
        // The command of the previous row was destroyed at the end of its pass, so exactly one
        // more is alive here.
        EXPECT_EQ(nLive + 1, CAppUrlCommand::LiveCount());
        // Open returns 1 for the rows that open nothing as well; the recorded calls are what tells
        // them apart.
        EXPECT_EQ(1, c.Open());
        ASSERT_EQ(r.call ? 1u : 0u, owner.calls.size()) << r.url;
        if (r.call) {
            EXPECT_EQ(r.call, owner.calls[0]) << r.url;
        }
    }
    EXPECT_EQ(nLive, CAppUrlCommand::LiveCount());
}

TEST(AppUrlCommand, ToHttpUrlReplacesTheScheme)
{
    // What stands before the first ':' becomes "http" and later colons stay, as in a:80/b?c=d:e.
    // With no colon the whole text counts as the scheme, so "noscheme" and "" both end as "http".
    struct Row { const char* url; const char* http; } rows[] = {
        {"kvnold://a/b", "http://a/b"},
        {"KVNNEW://a:80/b?c=d:e", "http://a:80/b?c=d:e"},
        {"kvnnew:x", "http:x"},
        {"http://a/", "http://a/"},
        {"noscheme", "http"},
        {"", "http"},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(r.http, CAppUrlCommand(nullptr, r.url).ToHttpUrl()) << r.url;
}

TEST(AppUrlCommand, AppendUrlQueryJoinsWithQuestionMarkOrAmpersand)
{
    // A '?' anywhere selects '&', even as the last character, hence "?&uid=1". An empty or null
    // query adds no separator at all.
    struct Row { const char* url; const char* query; const char* joined; } rows[] = {
        {"http://h/p", "uid=1", "http://h/p?uid=1"},
        {"http://h/p?a=1", "uid=1", "http://h/p?a=1&uid=1"},
        {"http://h/p?", "uid=1", "http://h/p?&uid=1"},
        {"http://h/p", "", "http://h/p"},
        {"http://h/p", nullptr, "http://h/p"},
        {"", "q", "?q"},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(r.joined, AppendUrlQuery(r.url, r.query)) << r.url;
}
