// Files, line reading, folder search with GBK names, and HTTP downloads
// from a loopback server.
#include <gtest/gtest.h>

#include "File.h"
#include "FileFind.h"
#include "InternetSession.h"
#include "LoopbackSocket.h"

#include <winsock2.h>

#include <set>
#include <string>
#include <thread>

namespace
{
// An unopenable file yields a marker string, so a comparison in the caller fails with readable
// text instead of stopping the test.
std::string Slurp(LPCTSTR path)
{
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return "<missing>";
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    // Trims to the count really read, so a short read leaves no trailing zero bytes. For an empty
    // file zero bytes are requested and the string stays empty.
    s.resize(f.Read(&s[0], static_cast<UINT>(s.size())));
    return s;
}

// The ASSERT macros return from the function they stand in, which is why this helper is void. A
// failure here marks the test as failed but the calling test runs on.
void Spit(LPCTSTR path, const std::string& s)
{
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(f.Write(s.data(), static_cast<UINT>(s.size())));
}
} // namespace

TEST(File, OpenModes)
{
    const char* path = "file_modes.bin";
    struct
    {
        const char* name;
        UINT flags;
        bool opens;
        const char* after; // content after writing "XY" at the start
    } cases[] = {
        {"create truncates", CFile::modeCreate | CFile::modeWrite, true, "XY"},
        {"create without truncating", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, "XYcdef"},
        {"open existing", CFile::modeReadWrite, true, "XYcdef"},
        {"read only cannot write", CFile::modeRead, true, "abcdef"},
    };
    for (auto& c : cases)
    {
        // Each case starts from the same six bytes, so "XYcdef" means the old tail survived the
        // open and "XY" means it was cut.
        Spit(path, "abcdef");
        CFile f;
        ASSERT_EQ(c.opens, !!f.Open(path, c.flags)) << c.name;
        // The result is left unchecked because the read-only case cannot write; the content read
        // back after closing decides for all cases.
        f.Write("XY", 2);
        f.Close();
        EXPECT_EQ(c.after, Slurp(path)) << c.name;
    }
    EXPECT_TRUE(CFile::Remove(path));
    EXPECT_FALSE(CFile::Remove(path)) << "already gone";
    CFile missing;
    EXPECT_FALSE(missing.Open(path, CFile::modeRead));
    EXPECT_FALSE(missing.Open("", CFile::modeRead));
    // This object never opened a file, so Read must return 0 before touching the null buffer,
    // although four bytes are requested.
    EXPECT_EQ(0u, missing.Read(nullptr, 4));
    EXPECT_FALSE(missing.Write("x", 1));
}

TEST(File, SetLengthCutsAfterShorterRewrite)
{
    const char* path = "file_cut.txt";
    Spit(path, "a much longer old text");
    CFile f;
    // modeNoTruncate keeps the 22 old bytes. After "new" is written, 19 of them still follow,
    // until SetLength(3) cuts the file at the current position.
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                                 CFile::shareDenyWrite));
    ASSERT_TRUE(f.Write("new", 3));
    EXPECT_EQ(3u, f.GetPosition());
    ASSERT_TRUE(f.SetLength(3));
    EXPECT_EQ(3u, f.GetLength());
    {
        // Both are opened while f still holds the file. They ask for shareDenyNone because a
        // second handle must itself tolerate the write access f already has; the writer's refusal
        // therefore comes from f's shareDenyWrite alone.
        CFile reader, writer;
        EXPECT_TRUE(reader.Open(path, CFile::modeRead | CFile::shareDenyNone)) << "shared read";
        EXPECT_FALSE(writer.Open(path, CFile::modeWrite | CFile::shareDenyNone)) << "writers denied";
    }
    f.Close();
    EXPECT_EQ("new", Slurp(path));
    CFile::Remove(path);
}

TEST(File, GbkNames)
{
    const char* path = "公告_1.txt";
    Spit(path, "x");
    // Looks the file up by its UTF-16 name, so a name converted with the wrong code page fails
    // here, even though Slurp, going through the same conversion as Spit, would still find it.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES != GetFileAttributesW(L"\x516C\x544A_1.txt"), true);
    EXPECT_EQ("x", Slurp(path));
    EXPECT_TRUE(CFile::Remove(path));
}

TEST(StdioFile, ReadsLinesInTextAndBinaryMode)
{
    const char* path = "lines.txt";
    std::string longLine(5000, 'q');
    // One file covers a CRLF end, a bare LF, an empty line, a line of 5000 characters, a CR
    // without LF, and a last line with no end at all.
    Spit(path, "first\r\nsecond\n\n" + longLine + "\r\nlone\rcr\nlast");
    struct
    {
        UINT mode;
        const char* name;
    } modes[] = {{CFile::typeText, "text"}, {CFile::typeBinary, "binary"}};
    for (auto& m : modes)
    {
        CStdioFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeRead | m.mode)) << m.name;
        std::vector<std::string> lines;
        CString line;
        while (f.ReadString(line))
            lines.push_back(static_cast<LPCTSTR>(line));
        // Only LF ends a line, and a CR directly before it is dropped in both modes. The lone CR
        // therefore stays inside its line, and "last" is still returned although the file ends
        // without a line break.
        std::vector<std::string> want = {"first", "second", "", longLine, "lone\rcr", "last"};
        EXPECT_EQ(want, lines) << m.name;
        EXPECT_FALSE(f.ReadString(line)) << m.name << ": stays at the end";
    }
    CStdioFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeRead));
    char buf[4];
    // Unlike the CString overload, this one keeps the line end and counts the terminator in the
    // size: a buffer of 4 takes three characters, so "first" arrives as "fir" and then "st" plus
    // the newline.
    ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
    EXPECT_STREQ("fir", buf) << "cut to the buffer";
    ASSERT_NE(nullptr, f.ReadString(buf, sizeof buf));
    EXPECT_STREQ("st\n", buf) << "the rest, with its end";
    f.Close();

    CStdioFile w;
    ASSERT_TRUE(w.Open(path, CFile::modeCreate | CFile::modeWrite));
    w.WriteString("短语\n二\n");
    w.Close();
    // Slurp reads raw bytes through CFile, which makes visible that WriteString turned each
    // newline into CRLF.
    EXPECT_EQ("短语\r\n二\r\n", Slurp(path));
    CFile::Remove(path);
}

TEST(FileFind, EnumeratesAFolder)
{
    CreateDirectoryW(L"find_root", nullptr);
    CreateDirectoryW(L"find_root\\skin1", nullptr);
    CreateDirectoryW(L"find_root\\\x76AE\x80A4", nullptr); // 皮肤
    Spit("find_root\\a.bmp", "1");
    Spit("find_root\\b.bmp", "22");
    SetFileAttributesW(L"find_root\\b.bmp", FILE_ATTRIBUTE_READONLY);

    std::set<std::string> dirs, files, readOnly;
    int dots = 0;
    CFileFind find;
    BOOL more = find.FindFile("find_root\\*.*");
    ASSERT_TRUE(more);
    while (more)
    {
        // FindFile only starts the search; this call loads an entry and returns whether another
        // follows. The entry is therefore used even when the result is FALSE, or the last one
        // would be lost.
        more = find.FindNextFile();
        std::string name = static_cast<LPCTSTR>(find.GetFileName());
        if (find.IsDots())
            ++dots;
        else if (find.IsDirectory())
            dirs.insert(name);
        else
        {
            files.insert(name);
            EXPECT_EQ("find_root\\" + name, static_cast<LPCTSTR>(find.GetFilePath()));
            if (find.IsReadOnly())
                readOnly.insert(name);
        }
    }
    EXPECT_EQ(2, dots);
    // Names are gathered in sets because the order of enumeration depends on the file system.
    EXPECT_EQ((std::set<std::string>{"skin1", "皮肤"}), dirs);
    EXPECT_EQ((std::set<std::string>{"a.bmp", "b.bmp"}), files);
    EXPECT_EQ((std::set<std::string>{"b.bmp"}), readOnly);

    EXPECT_TRUE(find.FindFile("find_root\\*.bmp"));
    EXPECT_TRUE(find.FindNextFile()) << "two matches: one more after the first";
    EXPECT_FALSE(find.FindNextFile()) << "the second is the last";
    EXPECT_FALSE(find.FindNextFile()) << "nothing after the end";
    EXPECT_FALSE(find.FindFile("find_root\\*.none"));
    // A failed search must not leave the name of the previous search's last entry behind.
    EXPECT_EQ("", std::string(find.GetFileName()));

    // DeleteFile refuses read-only files, so the attribute has to go first, and the folder can
    // only be removed once it is empty.
    SetFileAttributesW(L"find_root\\b.bmp", FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(L"find_root\\a.bmp");
    DeleteFileW(L"find_root\\b.bmp");
    RemoveDirectoryW(L"find_root\\skin1");
    RemoveDirectoryW(L"find_root\\\x76AE\x80A4");
    RemoveDirectoryW(L"find_root");
}

namespace
{
// One-shot HTTP server on 127.0.0.1: answers every request on one
// connection with the given response, then closes.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::string response) : m_response(std::move(response))
    {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        m_listen = ListenOnLoopback(1, &m_port);
        m_thread = std::thread([this] {
            SOCKET s = accept(m_listen, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return;
            char buf[4096];
            int n;
            while ((n = recv(s, buf, sizeof buf, 0)) > 0)
            {
                m_request.append(buf, n);
                if (m_request.find("\r\n\r\n") != std::string::npos)
                    break;
            }
            send(s, m_response.data(), static_cast<int>(m_response.size()), 0);
            shutdown(s, SD_SEND);
            closesocket(s);
        });
    }
    ~LoopbackServer()
    {
        closesocket(m_listen);
        if (m_thread.joinable())
            m_thread.join();
        WSACleanup();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string m_request;

private:
    std::string m_response;
    SOCKET m_listen;
    int m_port = 0;
    std::thread m_thread;
};
} // namespace

TEST(InternetSession, DownloadsInChunks)
{
    std::string body = "<NOTIFY>" + std::string(3000, 'n') + "</notify>";
    LoopbackServer server("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nContent-Type: text/plain\r\n\r\n" + body);
    CInternetSession session;
    CStdioFile* file = nullptr;
    try
    {
        file = session.OpenURL(server.Url("/notify/game/7.txt").c_str(), 1, INTERNET_FLAG_TRANSFER_BINARY);
    }
    catch (CInternetException* e)
    {
        ADD_FAILURE() << "OpenURL threw " << e->m_dwError;
        e->Delete();
        return;
    }
    ASSERT_NE(nullptr, file);
    auto* http = dynamic_cast<CHttpFile*>(file);
    ASSERT_NE(nullptr, http);
    DWORD status = 0;
    EXPECT_TRUE(http->QueryInfoStatusCode(status));
    EXPECT_EQ(200u, status);
    std::string got;
    // The body has 8 + 3000 + 9 = 3017 bytes, so a buffer of 1023 needs at least three reads.
    char chunk[1023];
    UINT n;
    int reads = 0;
    while ((n = file->Read(chunk, sizeof chunk)) > 0)
    {
        got.append(chunk, n);
        ++reads;
    }
    EXPECT_EQ(body, got) << "bytes pass unchanged";
    EXPECT_GE(reads, 3);
    file->Close();
    // The caller owns the file that OpenURL returns and frees it before the session is closed.
    delete file;
    session.Close();
    EXPECT_NE(std::string::npos, server.m_request.find("GET /notify/game/7.txt"));
}

TEST(InternetSession, ErrorsAreThrownAsInternetExceptions)
{
    std::string refused = "http://127.0.0.1:" + std::to_string(RefusingLoopbackPort()) + "/x.txt";

    const char* urls[] = {refused.c_str(), "ftp://127.0.0.1/x", "not a url", nullptr};
    for (const char* url : urls)
    {
        CInternetSession session;
        bool thrown = false;
        try
        {
            delete session.OpenURL(url);
        }
        catch (CInternetException* e)
        {
            thrown = true;
            EXPECT_NE(0u, e->m_dwError) << (url ? url : "null");
            e->Delete();
        }
        EXPECT_TRUE(thrown) << (url ? url : "null");
    }
}

TEST(InternetSession, NotFoundIsAResponseWithItsStatus)
{
    LoopbackServer server("HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found");
    CInternetSession session;
    // Declared after the server and the session, so it is destroyed before both.
    std::unique_ptr<CStdioFile> file(session.OpenURL(server.Url("/missing.txt").c_str()));
    DWORD status = 0;
    ASSERT_TRUE(static_cast<CHttpFile*>(file.get())->QueryInfoStatusCode(status));
    EXPECT_EQ(404u, status);
    CString line;
    // The nine bytes have no line end, yet they count as a line because the data stops there.
    EXPECT_TRUE(file->ReadString(line));
    EXPECT_STREQ("not found", line);
}
