#include "ZflFrame.h"
#include "ZflKeys.h"
#include "ZflWire.h"
#include "TestUtil.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// What the reader hands on: kind-1 buffers and replies with their ids.
struct RecordingSink : IZflFrameSink {
    std::vector<std::vector<BYTE>> posted;
    std::vector<std::pair<LONG, std::vector<BYTE>>> stored;
    // Both callbacks copy the bytes, so the tests can look at them after Feed has returned,
    // whatever the reader does with its buffer.
    void PostZflMessage(const BYTE* p, UINT n) override { posted.emplace_back(p, p + n); }
    void StoreZflReply(const BYTE* p, UINT n, LONG id) override { stored.emplace_back(id, std::vector<BYTE>(p, p + n)); }
};

// The serial is fixed at 1, so the tests that feed several of these frames to one reader also show
// that a repeated serial is accepted.
ZflFrameHeader Header(LONG kind, LONG id, LONG fragment, LONG last, LONG replyWanted = 0)
{
    ZflFrameHeader h{};
    h.nKind = kind;
    h.nSerial = 1;
    h.nMessageId = id;
    h.nFragment = fragment;
    h.nLastFragment = last;
    h.nReplyWanted = replyWanted;
    return h;
}

// The CRC is on by default, so a test that alters bytes afterwards must either pass FALSE or
// expect the CRC check to refuse the frame.
std::vector<BYTE> Frame(const ZflFrameHeader& h, const std::vector<BYTE>& payload, BOOL crc = TRUE)
{
    CByteBuffer out;
    AppendZflFrame(h, payload.data(), static_cast<UINT>(payload.size()), crc, out);
    return BufferBytes(out);
}

BOOL Feed(CZflFrameReader& reader, RecordingSink& sink, const std::vector<BYTE>& bytes)
{
    return reader.Feed(bytes.data(), static_cast<UINT>(bytes.size()), sink);
}

// Five bytes, so a frame carrying it has N = 5, L = 61 and a total size of 65.
const std::vector<BYTE> kPiece = {1, 2, 3, 4, 5};

} // namespace

TEST(ZflFrame, GreetingBlock)
{
    CByteBuffer out;
    BuildZflGreeting(out);
    std::vector<BYTE> expected = Le32({21});
    const char text[] = "Hello! Game Channel.";
    // The text has 20 characters; the 21 copied bytes include its terminating zero, which the
    // length in front counts as well. With that four-byte length the block is 25 bytes.
    expected.insert(expected.end(), text, text + 21);
    EXPECT_EQ(BufferBytes(out), expected);
    EXPECT_EQ(out.GetLength(), 25u);
}

// The header laid out field by field as the wire table gives it.
TEST(ZflFrame, HeaderBytesFollowTheTable)
{
    ZflFrameHeader h{};
    h.nKind = 1;
    h.nSerial = 0x11;
    h.nMessageId = 0x22;
    h.nFragment = 3;
    h.nLastFragment = 1;
    h.nReplyWanted = 1;
    std::vector<BYTE> frame = Frame(h, kPiece, FALSE);
    // L does not count its own four bytes: 5 payload bytes give L = 61 but a frame of 65 bytes.
    std::vector<BYTE> expected = Concat({Le32({61}),          // L = N + 56
                                         Le32({1, 0x11, 0, 0}), // kind, serial, CRC flag, CRC
                                         Le32({0, 0}),          // reserved
                                         Le32({0x22, 3, 1, 0}), // id, fragment, last, reserved
                                         Le32({1, 0, 0}),       // reply wanted, reserved
                                         Le32({5}), kPiece});
    EXPECT_EQ(frame, expected);

    // With a CRC: flag 1 at offset 8 of the header and the CRC-32 of the
    // whole frame computed with both fields zero.
    std::vector<BYTE> withCrc = Frame(h, kPiece, TRUE);
    // This has to run before the patch below: expected still holds zeros in the flag and the CRC
    // field, which is the state the checksum is defined over.
    uLong crc = crc32(0, expected.data(), static_cast<uInt>(expected.size()));
    std::vector<BYTE> crcBytes = Le32({1, static_cast<long long>(crc)});
    // Four bytes of L plus offset 8 in the header give 12; the flag goes there and the CRC follows
    // at 16.
    std::copy(crcBytes.begin(), crcBytes.end(), expected.begin() + 12);
    EXPECT_EQ(withCrc, expected);
}

// A 10-byte body: 38 serialised bytes, 58 after the compression layer, 84
// after AES with the default message key, one frame with N = 84, L = 140.
TEST(ZflFrame, GoldenVectorWithDefaultKey)
{
    // The string literal adds a terminating zero to the array, so the comparisons use 144
    // explicitly, four bytes of length plus L = 140, and not sizeof.
    static const BYTE kGolden[] =
        "\x8c\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
        "\xac\xda\x6a\x27\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00"
        "\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x54\x00\x00\x00\x00\x01\x00\x00"
        "\x3a\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x40\x00\x00\x00"
        "\xa6\x65\xd5\xa6\xa5\xd7\x6f\xa1\x87\x59\x30\xeb\xf3\x76\xa3\x7f"
        "\xbe\x4f\x4e\x66\xc6\x33\x83\x34\x3e\xf4\x1d\x4e\x33\x35\x37\xc2"
        "\x0e\x15\xbd\x67\xd7\x3a\xe9\xe9\x8c\x68\x44\x2c\x62\x07\xba\x59"
        "\xe0\x4d\xf0\x2e\xe8\xd1\x28\xda\x98\xf3\x2c\xdc\xaa\xec\x4a\xb6";
    const BYTE body[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ZflMessageHeader header{};
    header.nCode = 201001;
    CByteBuffer pieces, frames;
    ASSERT_TRUE(EncodeZflMessage(header, body, 10, ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, 4000, pieces));
    // Four bytes more than the 84 coded ones: a single piece with its length in front.
    ASSERT_EQ(pieces.GetLength(), 88u);
    // The counter holds the last serial used and is raised before each frame, so starting at 0
    // numbers the first frame 1.
    std::atomic<LONG> serial{0};
    ASSERT_TRUE(BuildZflFrames(pieces, ZFL_FRAME_MESSAGE, 1, TRUE, TRUE, serial, frames));
    EXPECT_EQ(BufferBytes(frames), std::vector<BYTE>(kGolden, kGolden + 144));

    // And back: the reader passes it on and it decodes to the same message.
    CZflFrameReader reader;
    // These values are not in the frame; the reader puts them into the origin it places before the
    // message, where they are checked below as socket 77 and connection 5.
    reader.SetOrigin(77, 5);
    RecordingSink sink;
    ASSERT_TRUE(Feed(reader, sink, std::vector<BYTE>(kGolden, kGolden + 144)));
    ASSERT_EQ(sink.posted.size(), 1u);
    ZflOrigin* origin;
    ZflMessage* message;
    ASSERT_TRUE(DecodeZflMessage(sink.posted[0].data(), static_cast<UINT>(sink.posted[0].size()), &origin,
                                 &message, ZFL_DEFAULT_KEYS.message, 128, 0x100, 0, 4000));
    EXPECT_EQ(origin->dwSocket, 77u);
    EXPECT_EQ(origin->nMessageId, 1);
    EXPECT_EQ(origin->bReplyWanted, 1);
    EXPECT_EQ(origin->nConnection, 5);
    EXPECT_EQ(message->header.nCode, 201001);
    ASSERT_EQ(message->nBodyLength, 10);
    EXPECT_EQ(0, memcmp(message->pBody, body, 10));
    // After a successful decode the caller owns the message, its body and the origin. The body is
    // released first because the call needs the message that points to it.
    FreeZflMessageBody(message);
    delete message;
    delete origin;
}

// 9000 coded bytes: three frames of 4000, 4000 and 1000, one id, the last
// flag on the third; fed one byte at a time the message completes once, at
// the very last byte.
TEST(ZflFrame, LongMessageInThreeFramesByteByByte)
{
    CByteBuffer src, pieces, frames;
    SetBuffer(src, Pattern(9000));
    // 9000 bytes at no more than 4000 a piece: 4000, 4000 and 1000.
    ASSERT_EQ(SplitPieces(src, pieces, 4000), 3);
    std::atomic<LONG> serial{10};
    ASSERT_TRUE(BuildZflFrames(pieces, ZFL_FRAME_MESSAGE, 9, FALSE, TRUE, serial, frames));
    std::vector<BYTE> bytes = BufferBytes(frames);
    ASSERT_EQ(bytes.size(), 3 * 60 + 9000u);
    // Each frame adds 60 bytes to its payload, so the second begins at 4060 and the third at 8120.
    const size_t starts[] = {0, 4060, 8120};
    const LONG sizes[] = {4000, 4000, 1000};
    for (int i = 0; i < 3; i++) {
        const BYTE* f = &bytes[starts[i]];
        EXPECT_EQ(ZflGetI32(f), sizes[i] + 56);
        // The counter started at 10, so the three frames carry 11, 12 and 13.
        EXPECT_EQ(ZflGetI32(f + 8), 11 + i) << "serial";
        EXPECT_EQ(ZflGetI32(f + 28), 9) << "id";
        EXPECT_EQ(ZflGetI32(f + 32), i + 1) << "fragment";
        EXPECT_EQ(ZflGetI32(f + 36), i == 2 ? 1 : 0) << "last";
        EXPECT_EQ(ZflGetI32(f + 56), sizes[i]);
    }

    CZflFrameReader reader;
    RecordingSink sink;
    for (size_t i = 0; i < bytes.size(); i++) {
        ASSERT_TRUE(reader.Feed(&bytes[i], 1, sink));
        // The sink must stay empty until the final byte, which catches both a message handed on
        // too early and one handed on twice.
        ASSERT_EQ(sink.posted.size(), i + 1 == bytes.size() ? 1u : 0u) << "after byte " << i;
    }
    EXPECT_EQ(reader.GetBufferedLength(), 0u);
    CByteBuffer got, joined;
    // Skips the 24 origin bytes. What follows is still divided into pieces with their lengths,
    // which is why JoinPieces has to run before the comparison.
    got.AppendBytes(sink.posted[0].data() + 24, static_cast<UINT>(sink.posted[0].size() - 24));
    ASSERT_EQ(JoinPieces(got, joined, 4000), 3);
    EXPECT_EQ(BufferBytes(joined), Pattern(9000));
}

// Lengths are judged as soon as their four bytes are in, unsigned.
TEST(ZflFrame, LengthBoundsOnTheFirstFourBytes)
{
    // The accepted range is 57 to 4056, that is 1 to 4000 payload bytes plus 56. As an unsigned
    // number -1 is 4294967295, so it fails the upper limit and cannot pass for something small.
    struct Row {
        long long L;
        bool accepted;
    } rows[] = {{-1, false}, {0, false},   {23, false},   {24, false},  {25, false},
                {56, false}, {57, true},   {4056, true},  {4057, false}, {0x7FFFFFFF, false}};
    for (const Row& r : rows) {
        CZflFrameReader reader;
        RecordingSink sink;
        EXPECT_EQ(Feed(reader, sink, Le32({r.L})) != 0, r.accepted) << "L = " << r.L;
        if (!r.accepted) {
            // Feeding no bytes at all must still fail: once a length was refused the reader does
            // not recover.
            EXPECT_FALSE(Feed(reader, sink, {})) << "stays broken";
            continue;
        }
        // The whole frame of that length goes through.
        std::vector<BYTE> payload(static_cast<size_t>(r.L - 56), 0x42);
        // A second reader is needed because the first has already taken four length bytes and
        // would read the new frame as the rest of the old one.
        CZflFrameReader whole;
        EXPECT_TRUE(Feed(whole, sink, Frame(Header(1, 1, 1, 1), payload))) << r.L;
        EXPECT_EQ(sink.posted.size(), 1u);
    }
}

// Fields the reader does not judge pass; a frame it cannot trust breaks
// the stream.
TEST(ZflFrame, FramesAcceptedAndRefused)
{
    auto withField = [](std::vector<BYTE> f, size_t at, long long v) {
        std::vector<BYTE> b = Le32({v});
        std::copy(b.begin(), b.end(), f.begin() + at);
        return f;
    };
    const std::vector<BYTE> good = Frame(Header(1, 1, 1, 1), kPiece, FALSE);
    std::vector<BYTE> badCrc = Frame(Header(1, 1, 1, 1), kPiece, TRUE);
    badCrc.back() ^= 1;
    ZflFrameHeader odd = Header(1, 1, 1, 7, 1);
    odd.nSerial = -3;
    odd.nReserved1[0] = odd.nReserved1[1] = odd.nReserved2 = odd.nReserved3[0] = odd.nReserved3[1] = 0x5A5A;
    struct Row {
        const char* label;
        std::vector<BYTE> bytes;
        bool accepted;
    } rows[] = {
        {"CRC flag 0: the CRC field is not looked at", withField(good, 16, 0x12345678), true},
        {"CRC flag 2: checked like 1", withField(Frame(Header(1, 1, 1, 1), kPiece, TRUE), 12, 2), true},
        {"reserved words, any serial, any non-zero last flag", Frame(odd, kPiece), true},
        {"N below L - 56", withField(good, 56, 4), false},
        {"N above L - 56", withField(good, 56, 6), false},
        {"CRC mismatch", badCrc, false},
        {"kind 0", Frame(Header(0, 1, 1, 1), kPiece), false},
        {"kind 3", Frame(Header(3, 1, 1, 1), kPiece), false},
        {"id 0", Frame(Header(1, 0, 1, 1), kPiece), false},
        {"id negative", Frame(Header(1, -4, 1, 1), kPiece), false},
        {"fragment 0", Frame(Header(1, 1, 0, 1), kPiece), false},
        {"reply with nothing awaited", Frame(Header(2, 1, 1, 1), kPiece), false},
    };
    for (const Row& r : rows) {
        CZflFrameReader reader;
        RecordingSink sink;
        EXPECT_EQ(Feed(reader, sink, r.bytes) != 0, r.accepted) << r.label;
        EXPECT_EQ(sink.posted.size(), r.accepted ? 1u : 0u) << r.label;
        EXPECT_TRUE(sink.stored.empty()) << r.label;
        EXPECT_EQ(reader.GetBreakReason()[0] != 0, !r.accepted) << r.label << ": " << reader.GetBreakReason();
    }
}

// The check and the handling judge the frame they are given on their own,
// without relying on what the stream reader checked before.
TEST(ZflFrame, CheckAndHandleStandOnTheirOwn)
{
    // A reader with a payload limit of 100 in place of the default 4000, so 101 bytes are one too
    // many and 100 just fit.
    CZflFrameReader small(100);
    std::vector<BYTE> over = Frame(Header(1, 1, 1, 1), std::vector<BYTE>(101, 0x42));
    EXPECT_FALSE(small.CheckZflFrame(over.data(), static_cast<UINT>(over.size()))) << "N above the maximum";
    std::vector<BYTE> fits = Frame(Header(1, 1, 1, 1), std::vector<BYTE>(100, 0x42));
    EXPECT_TRUE(small.CheckZflFrame(fits.data(), static_cast<UINT>(fits.size())));

    // N claims more than the frame holds: nothing is read past its end.
    std::vector<BYTE> frame = Frame(Header(1, 1, 1, 1), {7}, FALSE);
    // The frame really carries one payload byte, 61 bytes in all, while N is overwritten to claim
    // 5000.
    std::vector<BYTE> lying = Le32({5000});
    std::copy(lying.begin(), lying.end(), frame.begin() + 56);
    CZflFrameReader reader;
    RecordingSink sink;
    EXPECT_FALSE(reader.HandleZflFrame(frame.data(), static_cast<UINT>(frame.size()), sink));
    EXPECT_TRUE(sink.posted.empty());
    // Cut at 40 of the 60 bytes that come before the payload, so N at offset 56 is not there to be
    // read.
    std::vector<BYTE> header(frame.begin(), frame.begin() + 40);
    EXPECT_FALSE(reader.HandleZflFrame(header.data(), static_cast<UINT>(header.size()), sink)) << "no whole header";
}

// The header fields that decide sequencing, in the order Header takes them: {1, 3, 2, 0} is a
// message with id 3, second fragment, not the last.
struct FrameStep {
    LONG kind, id, fragment, last;
};

// Kind-1 frames out of order are dropped without breaking the stream.
TEST(ZflFrame, MessageSequencing)
{
    // A message is posted only if its fragments run 1, 2, 3 without gap or repeat up to the last
    // flag. Sending 1, 2, 2, 3 posts nothing, because the second 2 discards the partial message
    // and 3 cannot begin a new one. Fragment 1 is the exception: it begins afresh at any point, so
    // 1, 1, 2 still completes.
    struct Row {
        const char* label;
        std::vector<FrameStep> steps;
        std::vector<LONG> postedIds;
    } rows[] = {
        {"two whole messages", {{1, 1, 1, 1}, {1, 2, 1, 1}}, {1, 2}},
        {"start at fragment 2 is ignored", {{1, 5, 2, 1}, {1, 6, 1, 1}}, {6}},
        {"three fragments", {{1, 3, 1, 0}, {1, 3, 2, 0}, {1, 3, 3, 1}}, {3}},
        {"skipped fragment drops the message", {{1, 3, 1, 0}, {1, 3, 3, 1}, {1, 4, 1, 1}}, {4}},
        {"repeated fragment drops the message", {{1, 3, 1, 0}, {1, 3, 2, 0}, {1, 3, 2, 0}, {1, 3, 3, 1}}, {}},
        {"repeated first fragment restarts it", {{1, 3, 1, 0}, {1, 3, 1, 0}, {1, 3, 2, 1}}, {3}},
        {"new id at fragment 1 starts the new message", {{1, 3, 1, 0}, {1, 4, 1, 0}, {1, 4, 2, 1}}, {4}},
        {"new id mid-message is dropped with it", {{1, 3, 1, 0}, {1, 4, 2, 1}}, {}},
    };
    for (const Row& r : rows) {
        CZflFrameReader reader;
        RecordingSink sink;
        // Each step must return TRUE, which tells a dropped message from a broken stream.
        for (const FrameStep& s : r.steps)
            ASSERT_TRUE(Feed(reader, sink, Frame(Header(s.kind, s.id, s.fragment, s.last), kPiece))) << r.label;
        std::vector<LONG> ids;
        for (const auto& p : sink.posted)
            ids.push_back(ZflGetI32(p.data() + 4));
        // The ids come from offset 4 of the origin in front of each posted buffer, so this also
        // checks that the origin belongs to the right message.
        EXPECT_EQ(ids, r.postedIds) << r.label;
    }
}

TEST(ZflFrame, ReplySequencing)
{
    // Replies are judged more strictly than messages: a gap or an id above the awaited one breaks
    // the stream, while an older id or a repeated fragment is ignored. Completing a reply clears
    // the awaited id to 0, which is why a second copy of the last fragment fails with the reply
    // already stored. In the interleaved row a kind-1 message arrives between two reply fragments
    // without disturbing them.
    struct Row {
        const char* label;
        LONG expected;
        std::vector<FrameStep> steps;
        bool ok;
        std::vector<LONG> storedIds;
        LONG expectedAfter;
    } rows[] = {
        {"one-frame reply", 4, {{2, 4, 1, 1}}, true, {4}, 0},
        {"old id ignored", 4, {{2, 3, 1, 1}, {2, 4, 1, 1}}, true, {4}, 0},
        {"id above the awaited one", 4, {{2, 5, 1, 1}}, false, {}, 0},
        {"repeated fragment ignored", 4, {{2, 4, 1, 0}, {2, 4, 1, 0}, {2, 4, 2, 1}}, true, {4}, 0},
        {"skipped fragment", 4, {{2, 4, 1, 0}, {2, 4, 3, 1}}, false, {}, 0},
        {"last fragment twice", 4, {{2, 4, 1, 1}, {2, 4, 1, 1}}, false, {4}, 0},
        {"messages interleave with a reply", 4, {{2, 4, 1, 0}, {1, 9, 1, 1}, {2, 4, 2, 1}}, true, {4}, 0},
        {"partial reply keeps waiting", 4, {{2, 4, 1, 0}}, true, {}, 4},
    };
    for (const Row& r : rows) {
        CZflFrameReader reader;
        RecordingSink sink;
        reader.ExpectReply(r.expected);
        BOOL ok = TRUE;
        // Feeding stops at the first failure, so ok tells whether the whole sequence was accepted.
        for (const FrameStep& s : r.steps)
            ok = ok && Feed(reader, sink, Frame(Header(s.kind, s.id, s.fragment, s.last), kPiece));
        EXPECT_EQ(ok != 0, r.ok) << r.label;
        std::vector<LONG> ids;
        for (const auto& p : sink.stored)
            ids.push_back(p.first);
        EXPECT_EQ(ids, r.storedIds) << r.label;
        LONG id, fragment;
        reader.GetExpectedReply(&id, &fragment);
        // 0 means that nothing is awaited any more, after a completed reply as well as after a
        // broken stream; a partial reply keeps its id.
        EXPECT_EQ(id, r.expectedAfter) << r.label;
    }
}

// A request that timed out leaves its id; the next request registers its
// own, so the late reply is ignored and only the awaited one is stored.
TEST(ZflFrame, LateReplyNeverCompletesTheNextRequest)
{
    CZflFrameReader reader;
    RecordingSink sink;
    reader.ExpectReply(1);
    // The second call replaces the awaited id. Id 1 is then below 2 and counts as old, so its
    // reply is skipped while Feed still returns TRUE.
    reader.ExpectReply(2);
    ASSERT_TRUE(Feed(reader, sink, Frame(Header(2, 1, 1, 1), kPiece)));
    EXPECT_TRUE(sink.stored.empty());
    ASSERT_TRUE(Feed(reader, sink, Frame(Header(2, 2, 1, 1), {9, 9})));
    ASSERT_EQ(sink.stored.size(), 1u);
    EXPECT_EQ(sink.stored[0].first, 2);
    EXPECT_EQ(ZflGetI32(sink.stored[0].second.data() + 4), 2) << "origin carries the id";
}

TEST(ZflFrame, ReassemblyIsCapped)
{
    std::vector<BYTE> big(4000, 7);
    CZflFrameReader reader;
    RecordingSink sink;
    BOOL ok = TRUE;
    LONG fragment = 0;
    // The fragments run in order and none has the last flag, so only a size limit can stop the
    // loop before its own bound of 400 frames, which would be 1.6 million bytes.
    while (ok && fragment < 400)
        ok = Feed(reader, sink, Frame(Header(1, 1, ++fragment, 0), big, FALSE));
    EXPECT_FALSE(ok);
    // 250 pieces of 4000 bytes are 1,000,000, a little below the 1,048,576 of 1 MiB.
    EXPECT_GT(fragment, 250) << "about 1 MiB passes first";

    // The same growth through the reply path, which needs an awaited id first or the opening frame
    // would already be refused.
    CZflFrameReader replies;
    replies.ExpectReply(1);
    ok = TRUE;
    fragment = 0;
    while (ok && fragment < 400)
        ok = Feed(replies, sink, Frame(Header(2, 1, ++fragment, 0), big, FALSE));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(sink.posted.empty() && sink.stored.empty());
}

// A completed reassembly decodes by what its layers say: stored layers
// and compressed ones are taken whatever the engine sends with, a body
// shorter than the bytes leaves the rest unread. Refused: bodies that claim
// more than is there, and anything too short to hold a message.
TEST(ZflFrame, DecodeAcceptsAndRefusesMessages)
{
    const BYTE* key = ZFL_DEFAULT_KEYS.message;
    auto withOrigin = [](CByteBuffer& coded) {
        CByteBuffer pieces;
        SplitPieces(coded, pieces, 4000);
        return Concat({std::vector<BYTE>(24, 0), BufferBytes(pieces)});
    };
    auto reassembly = [&](const std::vector<BYTE>& serial, DWORD cipher, DWORD compress = 0) {
        CByteBuffer b;
        SetBuffer(b, serial);
        CZflCodec codec(key, 128, cipher, compress);
        EXPECT_TRUE(codec.Process(b, ZFL_CODEC_ENCODE));
        return withOrigin(b);
    };
    const std::vector<BYTE> message = Concat({Le32({0, 7, 0, 0, 0, 0, 3}), {1, 2, 3}});
    // zlib inside AES, its plain length changed after compression.
    auto zlibClaiming = [&](long long plain) {
        CByteBuffer b;
        SetBuffer(b, Concat({Le32({0, 7, 0, 0, 0, 0, 300}), std::vector<BYTE>(300, 9)}));
        CZflCodec codec(key, 128, 0x100, 0x400);
        EXPECT_TRUE(codec.CompressLayer(b, ZFL_CODEC_ENCODE));
        std::vector<BYTE> v = Le32({plain});
        std::copy(v.begin(), v.end(), b.GetDataAt(4));
        EXPECT_TRUE(codec.CipherLayer(b, ZFL_CODEC_ENCODE));
        return withOrigin(b);
    };
    struct Row {
        const char* label;
        std::vector<BYTE> bytes;
        bool ok;
    } rows[] = {
        {"whole message", reassembly(message, 0x100), true},
        {"empty body", reassembly(Le32({0, 7, 0, 0, 0, 0, 0}), 0x100), true},
        {"stored layers though the engine enciphers", reassembly(message, 0), true},
        {"compressed though the engine does not compress", reassembly(message, 0x100, 0x400), true},
        {"compressed, plain length claiming less", zlibClaiming(10), true},
        {"compressed, plain length claiming more", zlibClaiming(100000), true},
        {"body shorter than the bytes", reassembly(Concat({Le32({0, 7, 0, 0, 0, 0, 2}), {1, 2, 3}}), 0x100), true},
        {"body longer than the bytes", reassembly(Concat({Le32({0, 7, 0, 0, 0, 0, 4}), {1, 2, 3}}), 0x100), false},
        {"negative body length", reassembly(Le32({0, 7, 0, 0, 0, 0, -1}), 0x100), false},
        {"shorter than the header", reassembly(std::vector<BYTE>(27, 0), 0x100), false},
        {"shorter than an origin", std::vector<BYTE>(23, 0), false},
        {"no pieces", std::vector<BYTE>(24, 0), false},
        {"wrong key", [&] {
             std::vector<BYTE> b = reassembly(message, 0x100);
             b[48] ^= 0x80; // first cipher block: the inner header turns to noise
             return b;
         }(), false},
    };
    for (const Row& r : rows) {
        ZflOrigin* origin = reinterpret_cast<ZflOrigin*>(1);
        ZflMessage* message = reinterpret_cast<ZflMessage*>(1);
        BOOL ok = DecodeZflMessage(r.bytes.data(), static_cast<UINT>(r.bytes.size()), &origin, &message, key, 128,
                                   0x100, 0, 4000);
        EXPECT_EQ(ok != 0, r.ok) << r.label;
        if (ok) {
            EXPECT_EQ(message->header.nCode, 7);
            FreeZflMessageBody(message);
            delete message;
            delete origin;
        } else {
            EXPECT_EQ(origin, nullptr);
            EXPECT_EQ(message, nullptr);
        }
    }
}
