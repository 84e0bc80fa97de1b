// The link notice's OK end to end: its address reaches the browser (the
// recorder iexplore.exe in the client's folder, which the shell's
// "iexplore" runs), signed only for a host the hall's host list names, and
// the signature stays out of the client's daily log.
#include "ClientTest.h"

#include <cstdio>
#include <string>

namespace {

class LinkNoticeTest : public ClientTest {
protected:
    void SetUp() override
    {
        // A client copy with the recorder beside it.
        strClientFolder = ProgramFolder() + "browsing\\";
        ClientTest::SetUp();
        DeleteFileA(RecordPath().c_str());
    }
    std::string RecordPath() const { return strClientFolder + "iexplore.txt"; }
    // The command lines the recorder was started with, one a line.
    std::string Recorded() const
    {
        std::string all;
        if (FILE* f = std::fopen(RecordPath().c_str(), "rb")) {
            char buf[2048];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                all.append(buf, n);
            std::fclose(f);
        }
        return all;
    }
    // Presses OK on the notice the push brings; the client ends.
    void PressOkOn(const std::string& link)
    {
        StartToTable();
        EXPECT_EQ(server.Say("notify result-link-notice text=本局结束|" + link), "ok 1");
        EXPECT_EQ(PressBox(IDOK), "本局结束");
        EXPECT_TRUE(hall.WaitClientExit(20000)) << ClientLog(strClientFolder);
        server.Say("reset");
    }
    bool WaitRecorded(const std::string& text)
    {
        return hall.PumpUntil(15000, [&] { return Recorded() == text; });
    }
};

} // namespace

TEST_F(LinkNoticeTest, OkOpensTheLinkInTheBrowserSignedForAListedHostOnly)
{
    const std::string port = std::to_string(EnvPort("TESK_HTTP_PORT"));
    const std::string listed = "http://127.0.0.1:" + port + "/web/rank.html";
    const std::string unlisted = "http://localhost:" + port + "/web/rank.html";

    // Neither a local program nor an address with a quote is opened.
    PressOkOn("file:///C:/windows/notepad.exe");
    PressOkOn("http://127.0.0.1:" + port + "/x\"y");
    // The listed host's address is signed, the same server's other name not.
    PressOkOn(listed);
    const std::string signedLine = "\"" + listed + "?uid=5000&sign=sign5000\"\n";
    ASSERT_TRUE(WaitRecorded(signedLine)) << Recorded();
    PressOkOn(unlisted);
    ASSERT_TRUE(WaitRecorded(signedLine + "\"" + unlisted + "\"\n")) << Recorded();

    const std::string log = ClientLog(strClientFolder);
    EXPECT_EQ(std::string::npos, log.find("sign5000")) << log;
}
