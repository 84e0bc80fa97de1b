// The codec against the same work done with zlib and OpenSSL directly: one
// message deflated (sync flush) and enciphered with AES-128-ECB, then
// deciphered and inflated, against CZflCodec's encode and decode of it (its
// two 20-byte wrappers included); and the cipher layer alone against
// OpenSSL's AES alone. OpenSSL's cipher is fetched once, its key set per
// message as the codec sets its own.
//
// The AES instructions on and off: each round runs this program twice as a
// child, once as it is and once with OPENSSL_ia32cap masking AES-NI for
// OpenSSL and the codec on its tables; the two alternate. Inside a child
// the codec and the reference take turns block by block. Reported: medians
// over the rounds of each child's median per message, and the ratios
// codec / reference with their range over the rounds.
//
//   codec_bench [--rounds N]
#include "ZflAes.h"
#include "ZflCodec.h"
#include "ZflKeys.h"
#include "ZflLog.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

const int kSizes[] = {100, 4000, 65536};
// OpenSSL's capability bit of the AES instructions (CPUID 1, ECX bit 25).
const char kNoAesNi[] = "~0x200000000000000";

std::vector<BYTE> Data(size_t n)
{
    // Game messages: records with repeated zero fields and short texts.
    std::vector<BYTE> out(n);
    // The fixed seed gives the same bytes for a given size in each benchmark, which is what makes
    // their times comparable.
    unsigned x = 12345;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        // In each 16-byte record the first 10 bytes repeat the record number, cut to 8 bits, and
        // compress well; the other 6 are pseudo-random and do not. Byte 37 is at offset 5 of
        // record 2, so it is 2. The random bytes come from bits 16 to 23, as the low bits of such
        // a generator repeat quickly.
        out[i] = (i % 16) < 10 ? static_cast<BYTE>(i / 16) : static_cast<BYTE>(x >> 16);
    }
    return out;
}

double NowNs()
{
    using namespace std::chrono;
    return duration<double, std::nano>(steady_clock::now().time_since_epoch()).count();
}

// Process works in place on the buffer, so both codec loops refill it before each call. That copy
// is part of the measured time.
void Fill(CByteBuffer& b, const std::vector<BYTE>& data)
{
    b.ClearBuffer();
    b.AppendBytes(data.data(), static_cast<UINT>(data.size()));
}

// zlib and OpenSSL called directly, output areas allocated once.
class Reference {
public:
    Reference()
        : m_pCipher(EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr)), m_pCtx(EVP_CIPHER_CTX_new())
    {
    }
    ~Reference()
    {
        EVP_CIPHER_CTX_free(m_pCtx);
        EVP_CIPHER_free(m_pCipher);
    }

    // Deflate (when bZlib) and encipher; answers the enciphered length.
    size_t Encode(const std::vector<BYTE>& in, bool bZlib, std::vector<BYTE>& packed, std::vector<BYTE>& sealed)
    {
        size_t n = in.size();
        const BYTE* plain = in.data();
        if (bZlib) {
            z_stream zs{};
            deflateInit(&zs, Z_DEFAULT_COMPRESSION);
            zs.next_in = const_cast<Bytef*>(in.data());
            zs.avail_in = static_cast<uInt>(in.size());
            zs.next_out = packed.data();
            zs.avail_out = static_cast<uInt>(packed.size());
            deflate(&zs, Z_SYNC_FLUSH);
            n = zs.total_out;
            deflateEnd(&zs);
            plain = packed.data();
        } else {
            std::memcpy(packed.data(), in.data(), n);
            plain = packed.data();
        }
        const size_t padded = n / 16 * 16 + 16;
        std::memset(packed.data() + n, 0, padded - n);
        return Cipher(plain, padded, sealed.data(), 1);
    }

    // Decipher and inflate (when bZlib) into out.
    void Decode(const std::vector<BYTE>& sealed, size_t nSealed, bool bZlib, std::vector<BYTE>& opened,
                std::vector<BYTE>& out)
    {
        Cipher(sealed.data(), nSealed, bZlib ? opened.data() : out.data(), 0);
        if (!bZlib)
            return;
        z_stream zs{};
        inflateInit(&zs);
        zs.next_in = opened.data();
        zs.avail_in = static_cast<uInt>(nSealed);
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        inflate(&zs, Z_SYNC_FLUSH);
        inflateEnd(&zs);
    }

private:
    size_t Cipher(const BYTE* in, size_t n, BYTE* out, int nEncrypt)
    {
        int len = 0;
        EVP_CipherInit_ex2(m_pCtx, m_pCipher, ZFL_DEFAULT_KEYS.message, nullptr, nEncrypt, nullptr);
        EVP_CIPHER_CTX_set_padding(m_pCtx, 0);
        EVP_CipherUpdate(m_pCtx, out, &len, in, static_cast<int>(n));
        return static_cast<size_t>(len);
    }

    EVP_CIPHER* m_pCipher;
    EVP_CIPHER_CTX* m_pCtx;
};

enum Op { CODEC_ENC, REF_ENC, CODEC_DEC, REF_DEC, OP_COUNT };

// One child's run: per size and layer set, the median time per message of
// each operation over blocks in which the four take turns.
void RunChild()
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    // zlib's quarter-megabyte state would otherwise go back to the system
    // after every stream in some runs and not in others.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    Reference ref;
    for (int zlib = 1; zlib >= 0; --zlib) {
        for (int size : kSizes) {
            const std::vector<BYTE> data = Data(size);
            CZflCodec codec(ZFL_DEFAULT_KEYS.message, 128, ZFL_METHOD_AES, zlib ? DWORD(ZFL_METHOD_ZLIB) : 0u);
            CByteBuffer b;
            Fill(b, data);
            codec.Process(b, ZFL_CODEC_ENCODE);
            const std::vector<BYTE> coded(b.GetDataAt(0), b.GetDataAt(0) + b.GetLength());
            std::vector<BYTE> packed(compressBound(size) + 64), sealed(packed.size() + 16);
            std::vector<BYTE> opened(sealed.size()), out(size + 16);
            const size_t nSealed = ref.Encode(data, zlib != 0, packed, sealed);

            auto once = [&](int op) {
                double t0 = 0;
                switch (op) {
                case CODEC_ENC:
                    Fill(b, data);
                    t0 = NowNs();
                    codec.Process(b, ZFL_CODEC_ENCODE);
                    break;
                case REF_ENC:
                    t0 = NowNs();
                    ref.Encode(data, zlib != 0, packed, sealed);
                    break;
                case CODEC_DEC:
                    Fill(b, coded);
                    t0 = NowNs();
                    if (!codec.Process(b, ZFL_CODEC_DECODE) || b.GetLength() != data.size())
                        std::abort();
                    break;
                case REF_DEC:
                    t0 = NowNs();
                    ref.Decode(sealed, nSealed, zlib != 0, opened, out);
                    break;
                }
                return NowNs() - t0;
            };
            // Calls per block: about a millisecond of the slowest operation.
            double slowest = 0;
            for (int op = 0; op < OP_COUNT; ++op) {
                once(op);
                slowest = std::max(slowest, once(op));
            }
            const int calls = std::max(1, static_cast<int>(1e6 / std::max(slowest, 1.0)));
            std::vector<double> perBlock[OP_COUNT];
            for (int block = 0; block < 15; ++block) {
                for (int op = 0; op < OP_COUNT; ++op) {
                    double total = 0;
                    for (int i = 0; i < calls; ++i)
                        total += once(op);
                    perBlock[op].push_back(total / calls);
                }
            }
            for (int op = 0; op < OP_COUNT; ++op) {
                std::vector<double>& v = perBlock[op];
                std::sort(v.begin(), v.end());
                std::printf("%d %d %d %.1f\n", zlib, size, op, v[v.size() / 2]);
            }
        }
    }
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Key {
    int hardware, zlib, size, op;
    bool operator<(const Key& o) const
    {
        return std::tie(hardware, zlib, size, op) < std::tie(o.hardware, o.zlib, o.size, o.op);
    }
};

} // namespace

int main(int argc, char** argv)
{
    int rounds = 7;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0 && i + 1 < argc) {
            CZflAes::UseHardware(std::strcmp(argv[i + 1], "hardware") == 0);
            RunChild();
            return 0;
        }
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';
    if (!CZflAes::HardwareAvailable())
        std::printf("note: no AES instructions here; the codec runs on its tables in both children\n");

    // times[key] per round; ratios per round from one child's figures.
    std::map<Key, std::vector<double>> times;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int hardware = (round + k) % 2; // alternate which goes first
            std::string cmd = hardware ? "" : std::string("OPENSSL_ia32cap='") + kNoAesNi + "' ";
            cmd += std::string("'") + self + "' --child " + (hardware ? "hardware" : "tables");
            FILE* p = popen(cmd.c_str(), "r");
            if (!p)
                return 1;
            int zlib, size, op;
            double ns;
            while (std::fscanf(p, "%d %d %d %lf", &zlib, &size, &op, &ns) == 4)
                times[Key{hardware, zlib, size, op}].push_back(ns);
            if (pclose(p) != 0)
                return 1;
        }
    }

    std::printf("codec / (zlib + OpenSSL AES-128-ECB), host Release, %d rounds alternating AES-NI on and off;\n"
                "medians over rounds, [lowest..highest] round ratio\n",
                rounds);
    std::printf("%-7s %-12s %6s %10s %10s %10s %10s  %-18s %-18s %-18s\n", "AES-NI", "layers", "bytes", "codec_enc",
                "ref_enc", "codec_dec", "ref_dec", "enc ratio", "dec ratio", "enc+dec ratio");
    for (int hardware = 1; hardware >= 0; --hardware) {
        for (int zlib = 1; zlib >= 0; --zlib) {
            for (int size : kSizes) {
                auto t = [&](int op) { return times[Key{hardware, zlib, size, op}]; };
                const std::vector<double> ce = t(CODEC_ENC), re = t(REF_ENC), cd = t(CODEC_DEC), rd = t(REF_DEC);
                std::vector<double> enc, dec, both;
                for (size_t r = 0; r < ce.size() && r < re.size() && r < cd.size() && r < rd.size(); ++r) {
                    enc.push_back(ce[r] / re[r]);
                    dec.push_back(cd[r] / rd[r]);
                    both.push_back((ce[r] + cd[r]) / (re[r] + rd[r]));
                }
                auto ratio = [](const std::vector<double>& v) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%.2f [%.2f..%.2f]", Median(v),
                                  *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
                    return std::string(text);
                };
                std::printf("%-7s %-12s %6d %9.2fus %9.2fus %9.2fus %9.2fus  %-18s %-18s %-18s\n",
                            hardware ? "on" : "off", zlib ? "zlib+AES" : "AES only", size, Median(ce) / 1000,
                            Median(re) / 1000, Median(cd) / 1000, Median(rd) / 1000, ratio(enc).c_str(),
                            ratio(dec).c_str(), ratio(both).c_str());
            }
        }
    }
    return 0;
}
