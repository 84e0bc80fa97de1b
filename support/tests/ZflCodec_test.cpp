#include "ZflCodec.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

namespace {

const BYTE kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                       0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

std::vector<BYTE> Encode(const std::vector<BYTE>& plain, DWORD cipher, DWORD compress)
{
    CByteBuffer b;
    SetBuffer(b, plain);
    CZflCodec codec(kKey, 128, cipher, compress);
    EXPECT_TRUE(codec.Process(b, ZFL_CODEC_ENCODE));
    return BufferBytes(b);
}

BOOL Decode(const std::vector<BYTE>& coded, std::vector<BYTE>* plain = nullptr)
{
    CByteBuffer b;
    SetBuffer(b, coded);
    CZflCodec codec(kKey, 128, ZFL_METHOD_AES, 0);
    BOOL ok = codec.Process(b, ZFL_CODEC_DECODE);
    if (ok && plain)
        *plain = BufferBytes(b);
    return ok;
}

// Cipher wrapper around an inner compression-layer buffer.
std::vector<BYTE> Seal(const std::vector<BYTE>& inner)
{
    CByteBuffer b;
    SetBuffer(b, inner);
    CZflCodec codec(kKey, 128, ZFL_METHOD_AES, 0);
    EXPECT_TRUE(codec.CipherLayer(b, ZFL_CODEC_ENCODE));
    return BufferBytes(b);
}

std::vector<BYTE> ZlibStream(const std::vector<BYTE>& plain)
{
    uLongf n = compressBound(static_cast<uLong>(plain.size()));
    std::vector<BYTE> out(n);
    compress(out.data(), &n, plain.data(), static_cast<uLong>(plain.size()));
    out.resize(n);
    return out;
}

} // namespace

TEST(Codec, RoundTripsEveryLengthAndMethod)
{
    for (UINT n : {0u, 1u, 15u, 16u, 17u, 4000u, 9000u, 100000u}) {
        for (DWORD cipher : {0u, 0x100u}) {
            for (DWORD compress : {0u, 0x400u}) {
                SCOPED_TRACE(testing::Message() << n << " bytes, cipher " << cipher << ", zlib " << compress);
                std::vector<BYTE> plain = Pattern(n, n);
                std::vector<BYTE> coded = Encode(plain, cipher, compress);
                ASSERT_GE(coded.size(), 40u);
                EXPECT_EQ(coded[1], cipher >> 8) << "cipher method in the outer header";
                std::vector<BYTE> back;
                ASSERT_TRUE(Decode(coded, &back));
                EXPECT_EQ(back, plain);
            }
        }
    }
}

TEST(Codec, LayerSizesAndHeaderBytes)
{
    // Empty input with zlib: deflate yields nothing, so a stored wrapper.
    std::vector<BYTE> empty = Encode({}, 0, 0x400);
    EXPECT_EQ(empty, Concat({Le32({0, 20, 0, 0, 20}), Le32({0, 0, 0, 0, 0})}));

    // 10 bytes, AES only: 30 after the compression layer, 32 stored, 52 in all.
    std::vector<BYTE> ten = Pattern(10);
    std::vector<BYTE> coded = Encode(ten, 0x100, 0);
    ASSERT_EQ(coded.size(), 52u);
    EXPECT_EQ(std::vector<BYTE>(coded.begin(), coded.begin() + 20), Le32({0x100, 30, 0, 0, 32}));

    // 32 bytes through the cipher layer alone: stored 48, exactly 32 back.
    std::vector<BYTE> sealed = Seal(Pattern(32));
    EXPECT_EQ(std::vector<BYTE>(sealed.begin(), sealed.begin() + 20), Le32({0x100, 32, 0, 0, 48}));
    CByteBuffer b;
    SetBuffer(b, sealed);
    CZflCodec codec(kKey, 128, 0x100, 0);
    ASSERT_TRUE(codec.CipherLayer(b, ZFL_CODEC_DECODE));
    EXPECT_EQ(BufferBytes(b), Pattern(32));

    // Stored layers without cipher: {0, L, 0, 0, L} twice, then the content.
    EXPECT_EQ(Encode({7, 8, 9}, 0, 0), Concat({Le32({0, 23, 0, 0, 23}), Le32({0, 3, 0, 0, 3}), {7, 8, 9}}));
}

TEST(Codec, DecodeRefusesBadWrappers)
{
    const std::vector<BYTE> content = Pattern(100);
    const std::vector<BYTE> inner = Concat({Le32({0, 100, 0, 0, 100}), content});
    const std::vector<BYTE> encoded = Encode(content, 0, 0x400);
    ASSERT_EQ(encoded[21], 0x04) << "zlib method in the inner header";
    std::vector<BYTE> stream(encoded.begin() + 40, encoded.end());
    std::vector<BYTE> corrupt = stream;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[2] ^= 0xFF;

    auto withInner = [&](const std::vector<BYTE>& in) { return Seal(in); };
    auto aesHeader = [](long long method, long long plain, long long stored, size_t n) {
        return Concat({Le32({method, plain, 0, 0, stored}), std::vector<BYTE>(n, 0x11)});
    };
    const UINT L = static_cast<UINT>(stream.size());
    struct Row {
        const char* label;
        std::vector<BYTE> coded;
    } rows[] = {
        {"shorter than a header", std::vector<BYTE>(19, 0)},
        {"empty", {}},
        {"stored above remaining", aesHeader(0x100, 16, 48, 32)},
        {"stored below remaining", aesHeader(0x100, 16, 16, 32)},
        {"negative plain", aesHeader(0x100, -1, 32, 32)},
        {"negative stored", aesHeader(0x100, 16, -32, 32)},
        {"plain above stored", aesHeader(0x100, 33, 32, 32)},
        {"stored not whole blocks", aesHeader(0x100, 16, 24, 24)},
        {"zero stored", aesHeader(0x100, 0, 0, 0)},
        {"method bit missing", aesHeader(0x200, 16, 32, 32)},
        {"method with the encode bit", aesHeader(0x101, 16, 32, 32)},
        {"method with both mode bits", aesHeader(0x103, 16, 32, 32)},
        {"inner method with the encode bit", withInner(Concat({Le32({0x401, 100, 0, 0, L}), stream}))},
        {"method 0, lengths differ", aesHeader(0, 10, 32, 32)},
        {"inner short", withInner(std::vector<BYTE>(10, 0))},
        {"inner stored above remaining", withInner(Concat({Le32({0, 100, 0, 0, 101}), content}))},
        {"inner method unknown", withInner(Concat({Le32({0x800, 100, 0, 0, L}), stream}))},
        {"corrupt deflate", withInner(Concat({Le32({0x400, 100, 0, 0, L}), corrupt}))},
        {"inflates to more than plain", withInner(Concat({Le32({0x400, 99, 0, 0, L}), stream}))},
        {"inflates to less than plain", withInner(Concat({Le32({0x400, 101, 0, 0, L}), stream}))},
        {"truncated deflate", withInner(Concat({Le32({0x400, 100, 0, 0, L - 6}),
                                                 std::vector<BYTE>(stream.begin(), stream.end() - 6)}))},
        {"plain above the cap", withInner(Concat({Le32({0x400, 0x7FFFFFFF, 0, 0, L}), stream}))},
    };
    ASSERT_TRUE(Decode(withInner(inner)));
    ASSERT_TRUE(Decode(withInner(Concat({Le32({0x400, 100, 0, 0, L}), stream}))));
    for (const Row& r : rows)
        EXPECT_FALSE(Decode(r.coded)) << r.label;
}

// The encoder's stream is sync-flushed without an end: plain zlib inflates
// it, and a complete stream from compress() decodes too.
TEST(Codec, ZlibInteroperability)
{
    std::vector<BYTE> plain = Pattern(70000, 3);
    std::vector<BYTE> coded = Encode(plain, 0, 0x400);
    std::vector<BYTE> stream(coded.begin() + 40, coded.end());
    ASSERT_GE(stream.size(), 4u);
    EXPECT_EQ(std::vector<BYTE>(stream.end() - 4, stream.end()), (std::vector<BYTE>{0, 0, 0xFF, 0xFF}));

    z_stream zs{};
    ASSERT_EQ(inflateInit(&zs), Z_OK);
    std::vector<BYTE> out(plain.size() + 16);
    zs.next_in = stream.data();
    zs.avail_in = static_cast<uInt>(stream.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&zs, Z_SYNC_FLUSH), Z_OK) << "no end of stream";
    out.resize(zs.total_out);
    inflateEnd(&zs);
    EXPECT_EQ(out, plain);

    std::vector<BYTE> complete = ZlibStream(plain);
    std::vector<BYTE> back;
    ASSERT_TRUE(Decode(Seal(Concat({Le32({0x400, 70000, 0, 0, static_cast<long long>(complete.size())}), complete})), &back));
    EXPECT_EQ(back, plain);
}

TEST(Codec, PiecesSplitAndJoin)
{
    struct Row {
        UINT n, max;
        std::vector<UINT> sizes;
    } rows[] = {{0, 4000, {}}, {1, 4000, {1}}, {4000, 4000, {4000}}, {9000, 4000, {4000, 4000, 1000}},
                {10, 3, {3, 3, 3, 1}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.n << " bytes by " << r.max);
        CByteBuffer src, pieces, joined;
        SetBuffer(src, Pattern(r.n));
        EXPECT_EQ(SplitPieces(src, pieces, r.max), static_cast<int>(r.sizes.size()));
        EXPECT_EQ(src.GetLength(), 0u);
        std::vector<BYTE> bytes = BufferBytes(pieces);
        size_t at = 0;
        for (UINT size : r.sizes) {
            ASSERT_LE(at + 4, bytes.size());
            EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, static_cast<int>(size));
            at += 4 + size;
        }
        EXPECT_EQ(at, bytes.size());
        EXPECT_EQ(JoinPieces(pieces, joined, r.max), static_cast<int>(r.sizes.size()));
        EXPECT_EQ(BufferBytes(joined), Pattern(r.n));
    }
}

TEST(Codec, JoinRefusesBadPiecesWithLogLine)
{
    const std::string dir = ZflGetProgramFolder();
    ZflLogInit("CodecJoin", ZFL_LOG_DEFAULT_FLAGS);
    ZflLogSetFolder(dir.c_str());
    ZflLogSetClock([](ZflLocalTime* t) { *t = ZflLocalTime{2026, 12, 18, 10, 20, 30, 0, 5}; });
    const std::string file = dir + "CodecJoin20261218.log";
    std::remove(file.c_str());

    CByteBuffer src, pieces, dst;
    SetBuffer(src, Pattern(9000));
    SplitPieces(src, pieces, 4000);
    EXPECT_EQ(JoinPieces(pieces, dst, 3999), 0);
    EXPECT_NE(ReadFileText(file).find("packet length error! len = 4000\r\n"), std::string::npos);

    struct Row {
        const char* label;
        std::vector<BYTE> bytes;
    } rows[] = {
        {"zero length", Concat({Le32({0}), {1, 2, 3}})},
        {"negative length", Concat({Le32({-5}), {1, 2, 3}})},
        {"beyond the bytes left", Concat({Le32({9}), {1, 2, 3, 4}})},
        {"trailing bytes", Concat({Le32({1}), {7}, {1, 2}})},
    };
    for (const Row& r : rows) {
        SetBuffer(src, r.bytes);
        EXPECT_EQ(JoinPieces(src, dst, 4000), 0) << r.label;
    }
    EXPECT_NE(ReadFileText(file).find("packet decompose error! len = -5\r\n"), std::string::npos);
    std::remove(file.c_str());
    ZflLogSetFolder(nullptr);
    ZflLogSetClock(nullptr);
    ZflLogTerm();
}
