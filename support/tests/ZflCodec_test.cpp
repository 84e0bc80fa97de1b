/*
 * Checks the codec that wraps a message in two layers, compression inside and cipher outside, and
 * the piece format that cuts a long buffer into length-prefixed parts. Each layer starts with a
 * 20-byte header of five little-endian words: method, plain length, two zeros, stored length.
 * Encode and Decode run both layers in place on a buffer, while Seal applies the cipher layer
 * alone, so a test can put any inner bytes, even malformed ones, behind a correct outer layer. The
 * last test also redirects the log to a known file and must undo that at its end.
 */
#include "ZflCodec.h"
#include "ZflLog.h"
#include "ZflSystem.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

namespace {

// Shared by all codecs here, so what Encode or Seal produces Decode can open.
const BYTE kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                       0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

// Passing 0 for a method leaves that layer stored: its header is still written, but the bytes
// after it stay readable.
std::vector<BYTE> Encode(const std::vector<BYTE>& plain, DWORD cipher, DWORD compress)
{
    CByteBuffer b;
    SetBuffer(b, plain);
    CZflCodec codec(kKey, 128, cipher, compress);
    EXPECT_TRUE(codec.Process(b, ZFL_CODEC_ENCODE));
    return BufferBytes(b);
}

// The codec is always set up for AES without zlib, yet it opens every combination, because
// decoding follows the methods named in the headers. On failure plain is left as it was.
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
    // Going through CipherLayer instead of Process adds no inner header; the caller supplies one,
    // right or wrong.
    CByteBuffer b;
    SetBuffer(b, inner);
    CZflCodec codec(kKey, 128, ZFL_METHOD_AES, 0);
    EXPECT_TRUE(codec.CipherLayer(b, ZFL_CODEC_ENCODE));
    return BufferBytes(b);
}

std::vector<BYTE> ZlibStream(const std::vector<BYTE>& plain)
{
    // n goes in as the room available and comes back as the size used. Unlike the encoder's
    // output, a stream from compress() carries an end mark.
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
                // Two headers of 20 bytes are there even for an empty message.
                ASSERT_GE(coded.size(), 40u);
                // Byte 1 is the second byte of the little-endian method word, so 0x100 shows as 1
                // and a stored layer as 0.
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
    // The outer header counts the 20 bytes of the inner one, which in turn describes zero bytes of
    // content.
    EXPECT_EQ(empty, Concat({Le32({0, 20, 0, 0, 20}), Le32({0, 0, 0, 0, 0})}));

    // 10 bytes, AES only: 30 after the compression layer, 32 stored, 52 in all.
    std::vector<BYTE> ten = Pattern(10);
    std::vector<BYTE> coded = Encode(ten, 0x100, 0);
    ASSERT_EQ(coded.size(), 52u);
    // The plain length of 30 is what lets the decoder drop the two padding bytes of the 32 stored.
    EXPECT_EQ(std::vector<BYTE>(coded.begin(), coded.begin() + 20), Le32({0x100, 30, 0, 0, 32}));

    // 32 bytes through the cipher layer alone: stored 48, exactly 32 back.
    std::vector<BYTE> sealed = Seal(Pattern(32));
    // 32 is already a multiple of 16, so a whole block of padding is added. Only the plain length
    // in the header brings the result back to 32 instead of 48.
    EXPECT_EQ(std::vector<BYTE>(sealed.begin(), sealed.begin() + 20), Le32({0x100, 32, 0, 0, 48}));
    CByteBuffer b;
    SetBuffer(b, sealed);
    CZflCodec codec(kKey, 128, 0x100, 0);
    ASSERT_TRUE(codec.CipherLayer(b, ZFL_CODEC_DECODE));
    EXPECT_EQ(BufferBytes(b), Pattern(32));

    // Stored layers without cipher: {0, L, 0, 0, L} twice, then the content.
    EXPECT_EQ(Encode({7, 8, 9}, 0, 0), Concat({Le32({0, 23, 0, 0, 23}), Le32({0, 3, 0, 0, 3}), {7, 8, 9}}));
}

// What a received wrapper may say. Method 0 means "the rest is the
// content", whatever the lengths; zlib's plain length is not compared with
// what inflates. Refused: anything that would read outside the buffer or
// past the cap, a method word that is not exactly one known method, and a
// cipher layer that is not whole blocks.
TEST(Codec, DecodeAcceptsWhatTheWrapperAllowsAndRefusesTheRest)
{
    // The inner layer built by hand, equal to what the encoder writes for stored content; the rows
    // wrap it in various outer headers.
    const std::vector<BYTE> content = Pattern(100);
    const std::vector<BYTE> inner = Concat({Le32({0, 100, 0, 0, 100}), content});
    // Without a cipher both headers can be read and the deflate bytes start at offset 40.
    const std::vector<BYTE> encoded = Encode(content, 0, 0x400);
    // The inner header starts at byte 20, so byte 21 is the second byte of its method: 0x400 >> 8
    // = 4.
    ASSERT_EQ(encoded[21], 0x04) << "zlib method in the inner header";
    std::vector<BYTE> stream(encoded.begin() + 40, encoded.end());
    std::vector<BYTE> corrupt = stream;
    // Two places are damaged: the middle, and byte 2, the first after zlib's two-byte header, so
    // that header stays intact and the fault lies in the deflate data.
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[2] ^= 0xFF;
    // Removes the four bytes of the final sync flush and two bytes before them.
    const std::vector<BYTE> truncated(stream.begin(), stream.end() - 6);
    // More than the cap from a few kilobytes, and a stream of nothing.
    const std::vector<BYTE> bomb = ZlibStream(std::vector<BYTE>(ZFL_MAX_MESSAGE_SIZE + 1, 0));
    // A complete, valid stream that yields no bytes; such a layer is refused, whereas a stored
    // layer with no content is accepted.
    const std::vector<BYTE> nothing = ZlibStream({});
    // The cap itself is still allowed: this one is accepted, while bomb, one byte longer when
    // inflated, is refused.
    const std::vector<BYTE> atCap = ZlibStream(std::vector<BYTE>(ZFL_MAX_MESSAGE_SIZE, 7));

    // Builds a zlib layer whose header may lie about either length. A negative stored value stands
    // for the stream's real size, so the wrong-size rows pass size + 1 or size - 1.
    auto zlib = [](long long plain, const std::vector<BYTE>& s, long long stored = -1) {
        return Concat({Le32({0x400, plain, 0, 0, stored < 0 ? static_cast<long long>(s.size()) : stored}), s});
    };
    // stored is what the header claims, n the number of filler bytes that really follow; the rows
    // set them apart or make both break the block rule.
    auto aesHeader = [](long long method, long long plain, long long stored, size_t n) {
        return Concat({Le32({method, plain, 0, 0, stored}), std::vector<BYTE>(n, 0x11)});
    };
    const std::vector<BYTE> none;
    struct Row {
        const char* label;
        std::vector<BYTE> coded;
        bool accepted;
        std::vector<BYTE> plain; // when accepted
    } rows[] = {
        {"AES over stored", Seal(inner), true, content},
        {"AES over zlib", Seal(zlib(100, stream)), true, content},
        {"outer method 0: plain and stored lengths ignored", Concat({Le32({0, 999, 0, 0, 5}), inner}), true,
         content},
        {"outer method 0, negative lengths", Concat({Le32({0, -1, 0, 0, -7}), inner}), true, content},
        {"inner method 0: lengths ignored", Seal(Concat({Le32({0, 7, 0, 0, 3}), content})), true, content},
        {"both layers method 0", Concat({Le32({0, 0, 0, 0, 0}), Le32({0, 1, 0, 0, 2}), {5, 6}}), true, {5, 6}},
        {"method 0 with nothing after it", Concat({Le32({0, 20, 0, 0, 20}), Le32({0, 9, 0, 0, 9})}), true, none},
        {"zlib plain length below what inflates", Seal(zlib(99, stream)), true, content},
        {"zlib plain length above what inflates", Seal(zlib(101, stream)), true, content},
        {"zlib plain length negative", Seal(zlib(-1, stream)), true, content},
        {"zlib stream without its end, cut short", Seal(zlib(100, truncated)), true, {}},
        {"zlib stream that ends, at the cap", Seal(zlib(0, atCap)), true,
         std::vector<BYTE>(ZFL_MAX_MESSAGE_SIZE, 7)},

        {"shorter than a header", std::vector<BYTE>(19, 0), false, {}},
        {"empty", {}, false, {}},
        {"AES stored above remaining", aesHeader(0x100, 16, 48, 32), false, {}},
        {"AES stored below remaining", aesHeader(0x100, 16, 16, 32), false, {}},
        {"AES negative stored", aesHeader(0x100, 16, -32, 32), false, {}},
        {"AES plain above stored", aesHeader(0x100, 33, 32, 32), false, {}},
        {"AES negative plain", aesHeader(0x100, -1, 32, 32), false, {}},
        {"AES stored not whole blocks", aesHeader(0x100, 16, 24, 24), false, {}},
        {"AES nothing stored", aesHeader(0x100, 0, 0, 0), false, {}},
        {"unknown method", aesHeader(0x200, 16, 32, 32), false, {}},
        {"method with the encode bit", aesHeader(0x101, 16, 32, 32), false, {}},
        {"method with both mode bits", aesHeader(0x103, 16, 32, 32), false, {}},
        {"inner method with the encode bit", Seal(Concat({Le32({0x401, 100, 0, 0, static_cast<long long>(stream.size())}), stream})), false, {}},
        {"inner short", Seal(std::vector<BYTE>(10, 0)), false, {}},
        {"inner zlib stored above remaining", Seal(zlib(100, stream, stream.size() + 1)), false, {}},
        {"inner zlib stored below remaining", Seal(zlib(100, stream, stream.size() - 1)), false, {}},
        {"inner method unknown", Seal(Concat({Le32({0x800, 100, 0, 0, static_cast<long long>(stream.size())}), stream})), false, {}},
        {"corrupt deflate", Seal(zlib(100, corrupt)), false, {}},
        {"inflates beyond the cap", Seal(zlib(100, bomb)), false, {}},
        {"inflates to nothing", Seal(zlib(0, nothing)), false, {}},
        {"zlib with nothing stored", Seal(zlib(0, {})), false, {}},
    };
    for (const Row& r : rows) {
        std::vector<BYTE> back;
        BOOL ok = Decode(r.coded, &back);
        // A row with the wrong outcome is reported here and then skipped, so the remaining rows
        // still run.
        EXPECT_EQ(ok != 0, r.accepted) << r.label;
        if (!ok || !r.accepted)
            continue;
        // An empty expectation has two uses: with an empty result it is compared as usual below,
        // with a non-empty one any leading part of content passes, because the row does not fix
        // how much a cut stream yields.
        if (r.plain.empty() && !back.empty()) { // the cut stream: a prefix
            EXPECT_TRUE(back.size() <= content.size() && std::equal(back.begin(), back.end(), content.begin()))
                << r.label;
        } else {
            EXPECT_TRUE(back == r.plain) << r.label;
        }
    }
}

// The encoder's stream is sync-flushed without an end: plain zlib inflates
// it, and a complete stream from compress() decodes too.
TEST(Codec, ZlibInteroperability)
{
    std::vector<BYTE> plain = Pattern(70000, 3);
    std::vector<BYTE> coded = Encode(plain, 0, 0x400);
    std::vector<BYTE> stream(coded.begin() + 40, coded.end());
    ASSERT_GE(stream.size(), 4u);
    // A sync flush ends in an empty stored block, whose length 0 and its complement are written as
    // 00 00 FF FF.
    EXPECT_EQ(std::vector<BYTE>(stream.end() - 4, stream.end()), (std::vector<BYTE>{0, 0, 0xFF, 0xFF}));

    // Zeroed so that zlib uses its own allocators and sees no input yet.
    z_stream zs{};
    ASSERT_EQ(inflateInit(&zs), Z_OK);
    // The 16 spare bytes keep inflate from stopping for want of room, and any surplus output would
    // show in total_out.
    std::vector<BYTE> out(plain.size() + 16);
    zs.next_in = stream.data();
    zs.avail_in = static_cast<uInt>(stream.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_OK means progress without an end; a stream with an end mark would return Z_STREAM_END.
    EXPECT_EQ(inflate(&zs, Z_SYNC_FLUSH), Z_OK) << "no end of stream";
    out.resize(zs.total_out);
    inflateEnd(&zs);
    EXPECT_EQ(out, plain);

    std::vector<BYTE> complete = ZlibStream(plain);
    std::vector<BYTE> back;
    // The same text as a stream with an end mark, sealed by hand, shows that the decoder accepts
    // both kinds.
    ASSERT_TRUE(Decode(Seal(Concat({Le32({0x400, 70000, 0, 0, static_cast<long long>(complete.size())}), complete})), &back));
    EXPECT_EQ(back, plain);
}

TEST(Codec, PiecesSplitAndJoin)
{
    // sizes lists the expected parts: all are max long but the last, which takes the remainder,
    // and an empty source gives no piece at all.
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
        // Splitting uses up the source buffer.
        EXPECT_EQ(src.GetLength(), 0u);
        std::vector<BYTE> bytes = BufferBytes(pieces);
        size_t at = 0;
        for (UINT size : r.sizes) {
            ASSERT_LE(at + 4, bytes.size());
            // Each piece starts with a 4-byte little-endian length. The low two bytes are enough
            // here, since no piece exceeds 4000.
            EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, static_cast<int>(size));
            at += 4 + size;
        }
        // Nothing may follow the last piece: 9000 bytes by 4000 take 9000 + 3 * 4 = 9012.
        EXPECT_EQ(at, bytes.size());
        EXPECT_EQ(JoinPieces(pieces, joined, r.max), static_cast<int>(r.sizes.size()));
        EXPECT_EQ(BufferBytes(joined), Pattern(r.n));
    }
}

TEST(Codec, JoinTakesWhatThePieceFormatAllowsAndLogsTheRest)
{
    const std::string dir = ZflGetProgramFolder();
    // The log's file name is made of this name and the date, so the fixed clock below makes the
    // path predictable.
    ZflLogInit("CodecJoin", ZFL_LOG_DEFAULT_FLAGS);
    ZflLogSetFolder(dir.c_str());
    ZflLogSetClock([](ZflLocalTime* t) { *t = ZflLocalTime{2026, 12, 18, 10, 20, 30, 0, 5}; });
    const std::string file = dir + "CodecJoin20261218.log";
    // Must come before the first refused join, or lines of an earlier run could satisfy the
    // searches below.
    std::remove(file.c_str());

    CByteBuffer src, pieces, dst;
    SetBuffer(src, Pattern(9000));
    SplitPieces(src, pieces, 4000);
    // The maximum is checked for each piece: parts cut at 4000 fail a limit of 3999 although all
    // their bytes are present.
    EXPECT_EQ(JoinPieces(pieces, dst, 3999), 0);
    EXPECT_NE(ReadFileText(file).find("packet length error! len = 4000\r\n"), std::string::npos);

    // Still joined: an empty piece, and fewer than five bytes after the last.
    struct Row {
        const char* label;
        std::vector<BYTE> bytes;
        int nPieces; // 0: refused
        std::vector<BYTE> joined;
    } rows[] = {
        {"zero length piece", Concat({Le32({0}), Le32({2}), {1, 2}}), 2, {1, 2}},
        {"trailing bytes", Concat({Le32({1}), {7}, {1, 2, 3, 4}}), 1, {7}},
        {"four bytes hold no piece", {1, 2, 3, 4}, 0, {}},
        {"negative length", Concat({Le32({-5}), {1, 2, 3}}), 0, {}},
        {"beyond the bytes left", Concat({Le32({9}), {1, 2, 3, 4}}), 0, {}},
        {"above the maximum", Concat({Le32({4001}), std::vector<BYTE>(4001, 1)}), 0, {}},
    };
    for (const Row& r : rows) {
        SetBuffer(src, r.bytes);
        EXPECT_EQ(JoinPieces(src, dst, 4000), r.nPieces) << r.label;
        // On refusal only the return value is checked; what dst holds then is left open.
        if (r.nPieces) {
            EXPECT_EQ(BufferBytes(dst), r.joined) << r.label;
        }
    }
    // The length is read as signed: the row with -5 must be logged as such, not as a huge positive
    // number.
    EXPECT_NE(ReadFileText(file).find("packet decompose error! len = -5\r\n"), std::string::npos);
    std::remove(file.c_str());
    // Folder and clock are settings of the whole process, so they are put back before the log is
    // closed; otherwise later tests would write with this date and folder.
    ZflLogSetFolder(nullptr);
    ZflLogSetClock(nullptr);
    ZflLogTerm();
}
