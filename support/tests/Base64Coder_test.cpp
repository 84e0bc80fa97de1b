/*
 * Pins down the encoders and decoders of CBase64Coder with known vectors, line breaks, tolerant
 * decoding and round trips. The text encoder fills a string and may insert a line break, while the
 * byte encoder fills a vector without one; both forms must decode to the original bytes. Several
 * output vectors start with a '#', so a call that appends instead of replacing fails.
 */
#include "Base64Coder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

std::string Text(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

struct Rfc4648Case {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Rfc4648Case kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

} // namespace

TEST(Base64Coder, EncodesRfc4648Vectors)
{
    CBase64Coder coder;
    for (const auto& c : kRfc4648) {
        std::vector<BYTE> plain = Bytes(c.plain);
        std::string text;
        coder.EncodeBase64Text(plain.data(), plain.size(), text);
        EXPECT_EQ(c.encoded, text) << "text of \"" << c.plain << "\"";
        std::vector<BYTE> bytes = {'#'};
        coder.EncodeBase64Bytes(plain.data(), plain.size(), bytes);
        EXPECT_EQ(c.encoded, Text(bytes)) << "bytes of \"" << c.plain << "\"";
    }
}

TEST(Base64Coder, DecodesRfc4648Vectors)
{
    CBase64Coder coder;
    for (const auto& c : kRfc4648) {
        // For the empty vector the '#' must go as well: decoding nothing succeeds and leaves an
        // empty result.
        std::vector<BYTE> out = {'#'};
        EXPECT_TRUE(coder.DecodeBase64Text(c.encoded, out)) << c.encoded;
        EXPECT_EQ(c.plain, Text(out)) << c.encoded;
    }
}

TEST(Base64Coder, TextBreaksOnceAfter72Characters)
{
    std::vector<BYTE> data(200);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i);
    CBase64Coder coder;

    std::string text;
    coder.EncodeBase64Text(data.data(), 54, text); // exactly 72 characters: one line
    EXPECT_EQ(72u, text.size());
    EXPECT_EQ(std::string::npos, text.find('\r'));

    // The first 54 bytes fill the 72-character line, and the last one, 0x36, becomes "Ng==" after
    // the break. Reusing text also shows that old content is replaced.
    coder.EncodeBase64Text(data.data(), 55, text);
    EXPECT_EQ("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1"
              "\r\nNg==",
              text);

    // 200 bytes give 67 groups, so 268 characters: breaking at each 72 would take three breaks.
    // The search from 73 starts past the '\r' of the first one.
    coder.EncodeBase64Text(data.data(), data.size(), text);
    EXPECT_EQ(72u, text.find("\r\n"));
    EXPECT_EQ(std::string::npos, text.find("\r\n", 73)) << "only one break";

    std::vector<BYTE> bytes;
    coder.EncodeBase64Bytes(data.data(), data.size(), bytes);
    EXPECT_EQ(Text(bytes).find('\r'), std::string::npos);
    std::vector<BYTE> back;
    EXPECT_TRUE(coder.DecodeBase64Text(text, back));
    EXPECT_EQ(data, back);
}

TEST(Base64Coder, DecodeEdgeCases)
{
    // A failed decode has two outcomes: leftover bits keep the finished bytes, while an invalid
    // character clears even complete groups, such as the "foo" in "Zm9v*mFy". Six characters carry
    // 36 bits, so "Zm9vYg" yields four bytes and drops four spare bits.
    struct Case {
        const char* input;
        BOOL ok;
        const char* output;
    } cases[] = {
        {"Zm9vYg", TRUE, "foob"},          // unpadded input is complete
        {"Zm9vYmE", TRUE, "fooba"},
        {"Zm9v\r\n Ym\tFy", TRUE, "foobar"}, // skipped characters
        {"Zm8=junk!", TRUE, "fo"},         // "=" ends the data
        {"Zm9vY", FALSE, "foo"},           // six bits left over: the bytes before kept
        {"Zm9v*mFy", FALSE, ""},           // invalid character empties the result
        {"Zm9v\x80", FALSE, ""},
        {"Zm-v", FALSE, ""},               // not the URL alphabet
    };
    CBase64Coder coder;
    for (const auto& c : cases) {
        std::vector<BYTE> out = {'#'};
        EXPECT_EQ(c.ok, coder.DecodeBase64Text(c.input, out)) << c.input;
        EXPECT_EQ(c.output, Text(out)) << c.input;
    }
}

TEST(Base64Coder, EveryByteValueRoundTrips)
{
    // data holds 1 to 4 bytes, which covers a full group and tails with one and two padding
    // characters.
    for (size_t len = 0; len <= 3; ++len) {
        for (int b = 0; b < 256; ++b) {
            std::vector<BYTE> data(len + 1, static_cast<BYTE>(b));
            // 255 - b differs from b for every b, so a swap of the first two bytes would show.
            data[0] = static_cast<BYTE>(255 - b);
            CBase64Coder coder;
            std::vector<BYTE> enc, dec;
            coder.EncodeBase64Bytes(data.data(), data.size(), enc);
            ASSERT_TRUE(coder.DecodeBase64Bytes(enc.data(), enc.size(), dec)) << b;
            ASSERT_EQ(data, dec) << "byte " << b << " length " << data.size();
        }
    }
}
