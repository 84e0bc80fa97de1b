/*
 * Checks how the resource manager turns a name into loaded data: records are entered with a path,
 * kind and format, and LookupResource reads the file on demand as text, sound, image, palette or
 * script. A fixture installs a recording system with a fixed clock, so the tests can read back log
 * lines, message boxes and exit codes. Fatal paths end in a thrown ExitCalled, which ExitCodeOf
 * turns into a number. Files are written beside the program before a record is looked up and are
 * removed after each test. Managers are local to the test bodies, so they are destroyed while the
 * recording system is still installed.
 */
#include "ResourceManager.h"

#include "MediaTestUtil.h"
#include "PpsWriter.h"
#include "ScriptHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The exit code of a fatal path, or -1 when the call returned.
int ExitCodeOf(const std::function<void()>& call)
{
    try {
        // The throw unwinds out of the manager in the middle of the call, so nothing after the
        // exit runs there. Exceptions of other types are not caught and fail the test.
        call();
    } catch (const ExitCalled& exit) {
        return static_cast<int>(exit.nCode);
    }
    return -1;
}

// Members are built in declaration order and destroyed in reverse. m_system must stay above
// m_scope, which hands its address to the engine and withdraws it again on destruction.
class ResourceManagerTest : public testing::Test {
protected:
    void SetUp() override { UseTestClock(m_system); }
    // Runs even when a test stops at a failed ASSERT, so files do not leak into the next test.
    void TearDown() override
    {
        for (const std::string& f : m_files)
            RemoveFile(f);
        RemoveFile(TestLogPath());
    }
    // Writes a file beside the program and remembers it for TearDown. A failed ASSERT inside
    // WriteBytes leaves only that function, so the path is still returned and the test goes on.
    std::string File(const std::string& name, const std::string& bytes)
    {
        std::string path = ProgramDir() + name;
        WriteBytes(path, bytes);
        m_files.push_back(path);
        return path;
    }
    CTestEngineSystem m_system;
    ScopedEngineSystem m_scope{m_system};
    std::vector<std::string> m_files;
};

} // namespace

TEST_F(ResourceManagerTest, FreshManager)
{
    CResourceManager manager;
    // The constructor fills the extension registry, while the records start empty.
    EXPECT_EQ(manager.ExtensionCount(), 35u);
    EXPECT_EQ(manager.RecordCount(), 0u);
    // An unknown or empty name is an ordinary miss: null, no log line and no exit. Only a record
    // that exists but cannot be loaded is fatal.
    EXPECT_EQ(manager.LookupResource("hit.mp3"), nullptr);
    EXPECT_EQ(manager.LookupResource(""), nullptr);
    EXPECT_TRUE(LogMessages().empty());
    ASSERT_NE(manager.FontCanvas().GetPixels(), nullptr);
    EXPECT_EQ(manager.FontCanvas().GetPixelCount(), 90000);

    const struct {
        const char* extension;
        const char* kind;
    } registry[] = {
        {".pps", ".imge"}, {".png", ".imge"},   {".wmf", ".imge"},   {".mng", ".imge"}, {".mp3", ".sound"},
        {".mid", ".sound"}, {".doc", ".text"},  {".xyi", ".ini"},    {".rmvb", ".vedio"}, {".lua", ".script"},
        {".flv", ".flash"}, {".aspx", ".http"}, {".cgi", ".http"},
    };
    // Kinds are compared as hashes of their exact spelling, so ".imge" and ".vedio" must stay
    // spelled as they are.
    for (const auto& r : registry)
        EXPECT_EQ(manager.KindOfExtension(RsHash(r.extension)), RsHash(r.kind)) << r.extension;
    // An extension that is not registered gives 0, which therefore serves as "no kind".
    EXPECT_EQ(manager.KindOfExtension(RsHash(".wma")), 0);

    // The first kind of an extension stays.
    manager.RegisterExtension(".png", ".sound");
    EXPECT_EQ(manager.ExtensionCount(), 35u);
    EXPECT_EQ(manager.KindOfExtension(RsHash(".png")), KIND_IMAGE);
    manager.RegisterExtension(".wma", ".sound");
    EXPECT_EQ(manager.ExtensionCount(), 36u);
}

TEST_F(ResourceManagerTest, FormatExtensions)
{
    // Turns a format hash back into its extension. Being listed does not mean a file can be
    // decoded: ".mng" has a name here, yet DecodeImageFile refuses it.
    for (const char* e : {".pps", ".bmp", ".png", ".gif", ".jpg", ".ico", ".tga", ".tif", ".mng", ".pcx", ".wbmp", ".wmf"})
        EXPECT_STREQ(CResourceManager::GetFormatExtension(RsHash(e)), e);
    // Unknown hashes give an empty string and not null, so callers can compare the result
    // directly.
    EXPECT_STREQ(CResourceManager::GetFormatExtension(RsHash(".jpeg")), "");
    EXPECT_STREQ(CResourceManager::GetFormatExtension(0), "");
}

// A name has three hashes, r, j and t. A lookup tries each as the key and wants the other two as
// checks in rotated order: r with (j, t), j with (t, r), t with (r, j). A record with the right
// key but swapped checks counts as a miss.
TEST_F(ResourceManagerTest, EachProbeWantsItsRotatedCheckHashes)
{
    const std::string path = File("probe_text.txt", "hello");
    const char* name = "readme.txt";
    const int32_t r = RsHash(name), j = JsHash(name), t = Hash31(name);
    const struct {
        const char* label;
        int32_t key, a, b;
        bool found;
    } cases[] = {
        {"first probe", r, j, t, true},   {"first probe, checks swapped", r, t, j, false},
        {"second probe", j, t, r, true},  {"second probe, checks swapped", j, r, t, false},
        {"third probe", t, r, j, true},   {"third probe, checks swapped", t, j, r, false},
    };
    for (const auto& c : cases) {
        CResourceManager manager;
        // Enters a single record, where AddResourceRecord would enter three, so a hit can come
        // only from the probe under test. The format hash stands before the kind here, the reverse
        // of the order in AddResourceRecord.
        manager.InsertRecord({c.key, c.a, c.b, RsHash(".txt"), RsHash(".text"), 0, path, 0, 0, nullptr});
        ResourceRecord* pRecord = manager.LookupResource(name);
        ASSERT_EQ(pRecord != nullptr, c.found) << c.label;
        if (pRecord) {
            EXPECT_STREQ(static_cast<const char*>(pRecord->pData), "hello") << c.label;
            EXPECT_EQ(pRecord->nLength, 5u) << c.label;
        }
        manager.ReleaseAll();
    }
}

TEST_F(ResourceManagerTest, PlainKindsReadBytesAndReleaseThem)
{
    const std::string whole = File("probe_plain.txt", "0123456789");
    const std::string package = File("probe_package.bin", "....abc...");
    CResourceManager manager;
    manager.AddResourceRecord("whole.txt", whole.c_str(), RsHash(".text"), RsHash(".txt"));
    // One name makes three records, one under each of its hashes.
    EXPECT_EQ(manager.RecordCount(), 3u);
    ResourceRecord* pRecord = manager.LookupResource("whole.txt");
    ASSERT_NE(pRecord, nullptr);
    // Compares 11 bytes for a file of 10: the loaded data is followed by a zero, so text can be
    // used as a C string.
    EXPECT_EQ(std::string(static_cast<char*>(pRecord->pData), 11), std::string("0123456789\0", 11));
    // Frees the data but keeps the record, so the pointer stays valid and only pData becomes null.
    manager.ReleaseResource(pRecord->nKey);
    EXPECT_EQ(pRecord->pData, nullptr);

    // Inside a package file held open: offset and length.
    ASSERT_TRUE(manager.OpenPackageFile(package.c_str()));
    // In "....abc..." offset 4 and length 3 cover bytes 4 to 6.
    manager.AddResourceRecord("inner.txt", package.c_str(), RsHash(".text"), RsHash(".txt"), RESOURCE_IN_PACKAGE, 4, 3);
    pRecord = manager.LookupResource("inner.txt");
    ASSERT_NE(pRecord, nullptr);
    EXPECT_STREQ(static_cast<char*>(pRecord->pData), "abc");

    // Past the end of the file: a short read gives nothing (and the record
    // comes back without data, as a plain kind does).
    manager.AddResourceRecord("past.txt", package.c_str(), RsHash(".text"), RsHash(".txt"), RESOURCE_IN_PACKAGE, 8, 3);
    pRecord = manager.LookupResource("past.txt");
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->pData, nullptr);

    // A sound whose file does not open comes back without data, logged.
    const std::string missing = ProgramDir() + "probe_missing.wav";
    manager.AddResourceRecord("missing.sound", missing.c_str(), KIND_SOUND, RsHash(".wav"));
    pRecord = manager.LookupResource("missing.sound");
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->pData, nullptr);
    // Comparing the whole list also proves that the short read above logged nothing.
    EXPECT_EQ(LogMessages(), std::vector<std::string>{"文件" + missing + " 打开失败!"});
    manager.ReleaseAll();
    EXPECT_EQ(manager.RecordCount(), 0u);
    EXPECT_EQ(manager.PackageFileCount(), 0u);
}

TEST_F(ResourceManagerTest, ReleaseAllOnlyCountsDownAboveOne)
{
    const std::string path = File("probe_count.txt", "x");
    CResourceManager manager;
    manager.AddResourceRecord("count.txt", path.c_str(), RsHash(".text"), RsHash(".txt"));
    // ReleaseAll frees nothing while others still hold the manager: 3 drops to 2 and the three
    // records stay. From 1 it drops to 0 and empties the manager.
    manager.SetReferenceCount(3);
    manager.ReleaseAll();
    EXPECT_EQ(manager.GetReferenceCount(), 2);
    EXPECT_EQ(manager.RecordCount(), 3u);
    manager.SetReferenceCount(1);
    manager.ReleaseAll();
    EXPECT_EQ(manager.GetReferenceCount(), 0);
    EXPECT_EQ(manager.RecordCount(), 0u);
}

TEST_F(ResourceManagerTest, AnImageThatDoesNotLoadIsFatal)
{
    const std::string missing = ProgramDir() + "probe_missing.png";
    const std::string broken = File("probe_broken.png", "not a png");
    // Both files end the same way. The missing one logs an extra line first because opening fails
    // before decoding is tried.
    const struct {
        const char* label;
        std::string path;
        std::vector<std::string> log;
    } cases[] = {
        {"missing", missing, {"文件" + missing + " 打开失败!", "图片" + missing + "加载失败!", "资源载入错误:" + missing + "未找到"}},
        {"broken", broken, {"图片" + broken + "加载失败!", "资源载入错误:" + broken + "未找到"}},
    };
    for (const auto& c : cases) {
        // The log file and the list of boxes grow across cases, so both are cleared to compare
        // each case by itself.
        RemoveFile(TestLogPath());
        m_system.boxes.clear();
        CResourceManager manager;
        manager.AddResourceRecord("face.png", c.path.c_str(), KIND_IMAGE, RsHash(".png"));
        EXPECT_EQ(ExitCodeOf([&] { manager.LookupResource("face.png"); }), RESOURCE_FAILURE_EXIT_CODE) << c.label;
        EXPECT_EQ(LogMessages(), c.log) << c.label;
        ASSERT_EQ(m_system.boxes.size(), 1u) << c.label;
        EXPECT_EQ(m_system.boxes[0].text, "资源:" + c.path + "未能正确的载入,请重新下载游戏!") << c.label;
        EXPECT_TRUE(m_system.boxes[0].bApp) << c.label;
        EXPECT_EQ(m_system.boxes[0].nType, 0u) << c.label;
        EXPECT_EQ(manager.RecordCount(), 0u) << c.label; // everything released first
    }
}

TEST_F(ResourceManagerTest, PackagesWithSharedPalettes)
{
    // Sixteen equal colours are enough, since only the name and the count of the palette matter
    // here.
    std::vector<uint32_t> colors(16, 0x102030);
    const std::string quad = File("probe_wood.quad", pps::WriteQuad("wood", colors));
    pps::Package p;
    p.coding = 1;
    // With this flag the package stores a palette name of 32 bytes in place of colours. "wood" is
    // padded with 28 zeros and "oak" below with 29 to keep that length.
    p.flags = IMAGE_GLOBAL_PALETTE;
    p.width = 2;
    p.paletteCount = 16;
    p.palette = std::string("wood") + std::string(28, '\0');
    // One frame of 2 x 1 pixels, its two indexes stored uncompressed with a decoded size of 2.
    p.frames = {pps::Frame{PPS_FRAME_INDEXES, 0, "\x01\x02", "", 2}};
    const std::string fits = File("probe_fits.pps", pps::Write(p));
    // The same package is edited step by step, each version written out before the next change.
    // This one claims 20 colours where the palette has 16.
    p.paletteCount = 20;
    const std::string tooMany = File("probe_many.pps", pps::Write(p));
    // The count is still 20, but the name is unknown. The expected message speaks of the absent
    // palette, so the name is looked up before the lengths are compared.
    p.palette = std::string("oak") + std::string(29, '\0');
    const std::string absent = File("probe_absent.pps", pps::Write(p));

    auto enter = [&](CResourceManager& manager) {
        manager.AddResourceRecord("wood.quad", quad.c_str(), KIND_PALETTE, RsHash(".quad"));
        manager.AddResourceRecord("fits.pps", fits.c_str(), KIND_IMAGE, KIND_PPS);
        manager.AddResourceRecord("many.pps", tooMany.c_str(), KIND_IMAGE, KIND_PPS);
        manager.AddResourceRecord("absent.pps", absent.c_str(), KIND_IMAGE, KIND_PPS);
        // Looking up the ".quad" record is what puts the palette into the manager. It has to
        // happen before a package is looked up, because packages find it there by name.
        ASSERT_NE(manager.LookupResource("wood.quad"), nullptr);
    };

    CResourceManager manager;
    enter(manager);
    // A palette's record keeps no data: each lookup reads the file again.
    EXPECT_EQ(manager.LookupResource("wood.quad")->pData, nullptr);
    GlobalPalette* pPalette = manager.FindPalette("wood");
    ASSERT_NE(pPalette, nullptr);
    EXPECT_EQ(pPalette->nCount, 16);
    EXPECT_EQ(manager.PaletteCount(), 1u);

    ResourceRecord* pRecord = manager.LookupResource("fits.pps");
    ASSERT_NE(pRecord, nullptr);
    auto* pImage = static_cast<ImageRecord*>(pRecord->pData);
    EXPECT_EQ(pImage->pPalette, pPalette->Colours()); // shared, not copied
    EXPECT_EQ(pImage->nOwnerKey, pRecord->nKey);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pImage->pPixels), 2), "\x01\x02");
    // Released without freeing the shared palette.
    manager.ReleaseResource(pRecord->nKey);
    EXPECT_EQ(pRecord->pData, nullptr);
    // The palette is still intact after the image is gone. Freeing it with the image would leave
    // other images that share it with a dangling pointer.
    EXPECT_EQ(pPalette->nCount, 16);

    const struct {
        const char* name;
        std::string path, message;
    } fatal[] = {
        {"many.pps", tooMany, "pps:结构加载错误,全局调色板wood长度不匹配!"},
        {"absent.pps", absent, "pps:结构加载错误,全局调色板oak未在内存中!"},
    };
    for (const auto& c : fatal) {
        // Each case gets a manager of its own, since the fatal path can empty the one it ran in.
        CResourceManager other;
        enter(other);
        RemoveFile(TestLogPath());
        EXPECT_EQ(ExitCodeOf([&] { other.LookupResource(c.name); }), RESOURCE_FAILURE_EXIT_CODE) << c.name;
        EXPECT_EQ(LogMessages(), (std::vector<std::string>{c.message, "资源载入错误:" + c.path + "未找到"})) << c.name;
    }
    manager.ReleaseAll();
}

namespace {

// Keeps the text of script errors, so a test can require that there were none.
class CountingHost : public CScriptHost {
public:
    std::vector<std::string> errors;

protected:
    void ReportScriptError(const CScriptValue& error) override { errors.push_back(error.Text()); }
};

} // namespace

TEST_F(ResourceManagerTest, ScriptsNeedAHost)
{
    const std::string script = File("probe_main.xys", "\xbd\xc5\xb1\xbe\xbf\xaa\xca\xbc main(a);\n"
                                                      "x = a + 1;\n"
                                                      "\xbd\xc5\xb1\xbe\xbd\xe1\xca\xf8;\n");
    CResourceManager manager;
    manager.AddResourceRecord("main.xys", script.c_str(), KIND_SCRIPT, RsHash(".xys"));
    CountingHost host;
    // The host must be set before the lookup, which is when the script is loaded and handed over.
    manager.SetScriptHost(&host);
    ASSERT_NE(manager.LookupResource("main.xys"), nullptr);
    // The host knows the script as "main", without the extension in the record's name.
    EXPECT_NE(host.FindScript("main"), nullptr);
    EXPECT_TRUE(host.errors.empty());

    // Without a host a script cannot load, which is fatal.
    CResourceManager bare;
    bare.AddResourceRecord("main.xys", script.c_str(), KIND_SCRIPT, RsHash(".xys"));
    // The exit code is the same as for an image that does not load.
    EXPECT_EQ(ExitCodeOf([&] { bare.LookupResource("main.xys"); }), RESOURCE_FAILURE_EXIT_CODE);
    manager.ReleaseAll();
}
