// The host filter over host-list files this test enciphers.
#include "HostFilter.h"

#include "HostListFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const BYTE* Key() { return ZFL_DEFAULT_KEYS.hostList; }

class HostListFile {
public:
    explicit HostListFile(const std::vector<std::string>& hosts, size_t nTail = 0)
    {
        static int s_n = 0;
        m_path = "hostfilter_" + std::to_string(++s_n) + ".dat";
        EXPECT_TRUE(WriteHostListFile(m_path, hosts, nTail, Key()));
    }
    ~HostListFile() { std::remove(m_path.c_str()); }
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

BOOL Allowed(const char* pszPath, const char* pszUrl)
{
    CStringList list;
    HostListRead(pszPath, Key(), list);
    return HostFilterIsAllowed(pszUrl, list);
}

const std::string kFull64(64, 'q'); // a record with no zero byte at all

} // namespace

TEST(HostFilter, AddressesAgainstTheList)
{
    // A two-label entry, a three-label entry, one with a port, one written
    // in capitals, an empty record, an unterminated record.
    HostListFile file({"a.b", "c.d.e", "127.0.0.1:8080", "UPPER.Case", "", kFull64});
    const std::string full = "http://" + kFull64 + "/";
    struct Row { const char* url; BOOL allowed; } rows[] = {
        {"http://x.a.b/page", TRUE},
        {"HTTP://X.A.B/PAGE", TRUE},
        {"http://a.b", TRUE},
        {"http://y.x.a.b/", TRUE},     // any depth below a two-label entry
        {"http://x.c.d.e/", TRUE},     // one label more than a three-label entry
        {"http://y.x.c.d.e/", FALSE},
        {"http://c.d.e?q", TRUE},
        {"http://d.e/", FALSE},
        {"http://upper.case/", TRUE},
        {"http://sub.UPPER.CASE/", TRUE},
        {"https://x.a.b/", TRUE},      // https like http
        {"HTTPS://a.b", TRUE},
        {"http://user@x.a.b/", TRUE},
        {"http://u:p@x.a.b:/", FALSE},
        {"x.a.b/page", TRUE},          // no scheme: the host part as it stands
        {"about:blank", FALSE},
        {"javascript:void(0)", TRUE},
        {"JavaScript:alert(1)", TRUE},
        {"http://javascript:void(0)", FALSE},
        // Ports: only an entry with that port.
        {"http://127.0.0.1:8080/x", TRUE},
        {"http://127.0.0.1/x", FALSE},
        {"http://127.0.0.1:9090/", FALSE},
        {"http://localhost:8080/", FALSE},
        {"http://a.b:8080/", FALSE},
        {"http://x.a.b:80/", FALSE},
        // Bypass forms: the host is evil.example.
        {"http://evil.example?.a.b", FALSE},
        {"http://evil.example#.a.b", FALSE},
        {"http://evil.example\\.a.b", FALSE},
        {"http://evil.example/.a.b", FALSE},
        {"http://a.b@evil.example/", FALSE},
        {"http://x.a.b:pw@evil.example/.a.b", FALSE},
        {"http://evil%2eexample.a.b/", FALSE},
        {"http://evil.example .a.b/", FALSE},
        {"http://x.a.b./", FALSE},
        // Other schemes name no host the list speaks for.
        {"ftp://x.a.b/", FALSE},
        {"kvnold://x.a.b/", FALSE},
        {"evil:x.a.b", FALSE},
        {"mailto:u@x.a.b", FALSE},
        {"file://x.a.b/c", FALSE},
        {"http://", FALSE},
        {"http:///a.b", FALSE},
        {"", FALSE},
        // The unterminated record is the whole 64 bytes; the empty one matches nothing.
        {full.c_str(), TRUE},
        {"http://@/", FALSE},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.allowed, Allowed(file.Path(), r.url)) << r.url;
    EXPECT_FALSE(HostFilterIsAllowed(nullptr, CStringList()));
}

TEST(HostFilter, NoListRefusesAllButScript)
{
    HostListFile empty({});
    for (const char* path : {"no-such-file.dat", empty.Path(), ""}) {
        EXPECT_FALSE(Allowed(path, "http://a.b/")) << path;
        EXPECT_FALSE(Allowed(path, "http://x/")) << path;
        EXPECT_TRUE(Allowed(path, "javascript:void(0)")) << path;
    }
}

TEST(HostFilter, ListFileRecords)
{
    // 130 bytes: two records and two bytes that make none.
    HostListFile file({"One.Example", "two.example"}, 2);
    CStringList list;
    EXPECT_EQ(2, HostListRead(file.Path(), Key(), list));
    ASSERT_EQ(2, list.GetCount());
    EXPECT_STREQ("one.example", list.GetHead());
    EXPECT_STREQ("two.example", list.GetTail());

    // A file that cannot be opened leaves the list as it was.
    EXPECT_EQ(0, HostListRead("no-such-file.dat", Key(), list));
    EXPECT_EQ(2, list.GetCount());

    // The records' texts: cut at the first zero, at most 64 bytes.
    HostListFile odd({"", kFull64, std::string("ab\0cd", 5)});
    CStringList entries;
    EXPECT_EQ(3, HostListRead(odd.Path(), Key(), entries));
    POSITION pos = entries.GetHeadPosition();
    EXPECT_STREQ("", entries.GetNext(pos));
    EXPECT_STREQ(kFull64.c_str(), entries.GetNext(pos));
    EXPECT_STREQ("ab", entries.GetNext(pos));
}

TEST(HostFilter, SigningNeedsHttpToAListedHost)
{
    HostListFile file({"127.0.0.1:8080"});
    struct Row { const char* url; BOOL admitted; } rows[] = {
        {"http://127.0.0.1:8080/a", TRUE},
        {"https://127.0.0.1:8080/a", TRUE},
        {"http://localhost:8080/a", FALSE},
        {"javascript:void(0)", FALSE},
        {"127.0.0.1:8080/a", FALSE},
        {"kvnnew://127.0.0.1:8080/a", FALSE},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.admitted, HostListAdmitsHttp(r.url, file.Path(), Key())) << r.url;
    EXPECT_FALSE(HostListAdmitsHttp("http://127.0.0.1:8080/a", "no-such-file.dat", Key()));
}
