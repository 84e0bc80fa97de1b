// Codec throughput against its building blocks on the same data in the
// same run: the AES layer against OpenSSL's AES-128-ECB, the zlib layer
// against zlib alone. Prints Google Benchmark's table, then the ratios.
#include "ZflCodec.h"
#include "ZflKeys.h"
#include "ZflLog.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {100, 4000, 65536};

std::vector<BYTE> Data(size_t n)
{
    // Game messages: records with repeated zero fields and short texts.
    std::vector<BYTE> out(n);
    unsigned x = 12345;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        out[i] = (i % 16) < 10 ? static_cast<BYTE>(i / 16) : static_cast<BYTE>(x >> 16);
    }
    return out;
}

void Fill(CByteBuffer& b, const std::vector<BYTE>& data)
{
    b.ClearBuffer();
    b.AppendBytes(data.data(), static_cast<UINT>(data.size()));
}

void CodecEncode(benchmark::State& state, DWORD dwCompress)
{
    std::vector<BYTE> data = Data(state.range(0));
    CZflCodec codec(ZFL_DEFAULT_KEYS.message, 128, ZFL_METHOD_AES, dwCompress);
    CByteBuffer b;
    for (auto _ : state) {
        Fill(b, data);
        benchmark::DoNotOptimize(codec.Process(b, ZFL_CODEC_ENCODE));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void CodecDecode(benchmark::State& state, DWORD dwCompress)
{
    std::vector<BYTE> data = Data(state.range(0));
    CZflCodec codec(ZFL_DEFAULT_KEYS.message, 128, ZFL_METHOD_AES, dwCompress);
    CByteBuffer b;
    Fill(b, data);
    codec.Process(b, ZFL_CODEC_ENCODE);
    std::vector<BYTE> coded(b.GetDataAt(0), b.GetDataAt(0) + b.GetLength());
    for (auto _ : state) {
        Fill(b, coded);
        if (!codec.Process(b, ZFL_CODEC_DECODE))
            state.SkipWithError("decode failed");
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void ZlibDeflate(benchmark::State& state)
{
    std::vector<BYTE> data = Data(state.range(0));
    std::vector<BYTE> out(compressBound(static_cast<uLong>(data.size())) + 64);
    for (auto _ : state) {
        // Plain zlib in one call, the same sync-flushed stream.
        z_stream zs{};
        deflateInit(&zs, Z_DEFAULT_COMPRESSION);
        zs.next_in = data.data();
        zs.avail_in = static_cast<uInt>(data.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        deflate(&zs, Z_SYNC_FLUSH);
        deflateEnd(&zs);
        benchmark::DoNotOptimize(zs.total_out);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void ZlibInflate(benchmark::State& state)
{
    std::vector<BYTE> data = Data(state.range(0)), packed, out;
    DeflateBuffer(data.data(), static_cast<UINT>(data.size()), packed);
    for (auto _ : state) {
        // Plain zlib, as an application would call it.
        z_stream zs{};
        inflateInit(&zs);
        out.resize(data.size());
        zs.next_in = packed.data();
        zs.avail_in = static_cast<uInt>(packed.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        inflate(&zs, Z_SYNC_FLUSH);
        inflateEnd(&zs);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

void OpenSslAes(benchmark::State& state, bool bEncrypt)
{
    std::vector<BYTE> data = Data(state.range(0));
    data.resize(data.size() / 16 * 16 + 16, 0);
    std::vector<BYTE> out(data.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        int n = 0;
        EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, ZFL_DEFAULT_KEYS.message, nullptr, bEncrypt ? 1 : 0);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_CipherUpdate(ctx, out.data(), &n, data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(n);
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(CodecEncode, aes, 0)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK_CAPTURE(CodecDecode, aes, 0)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK_CAPTURE(CodecEncode, aes_zlib, ZFL_METHOD_ZLIB)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK_CAPTURE(CodecDecode, aes_zlib, ZFL_METHOD_ZLIB)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK_CAPTURE(OpenSslAes, encrypt, true)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK_CAPTURE(OpenSslAes, decrypt, false)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK(ZlibDeflate)->Arg(100)->Arg(4000)->Arg(65536);
BENCHMARK(ZlibInflate)->Arg(100)->Arg(4000)->Arg(65536);

// Keeps each run's time per iteration for the ratio table.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ZflLogInit(nullptr, ZFL_LOG_CRLF);
    // zlib's quarter-megabyte state would otherwise go back to the system
    // after every stream in some runs and not in others.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const std::string& name, int n) { return reporter.times[name + "/" + std::to_string(n)]; };
    std::printf("\nratios (codec time / reference time, same data, same run)\n");
    std::printf("%8s %14s %14s %14s %14s\n", "bytes", "enc/OpenSSL", "dec/OpenSSL", "enc+z/zlib", "dec+z/zlib");
    for (int n : kSizes) {
        auto ratio = [&](const char* a, const char* b) {
            double tb = t(b, n);
            return tb > 0 ? t(a, n) / tb : 0.0;
        };
        std::printf("%8d %14.2f %14.2f %14.2f %14.2f\n", n, ratio("CodecEncode/aes", "OpenSslAes/encrypt"),
                    ratio("CodecDecode/aes", "OpenSslAes/decrypt"), ratio("CodecEncode/aes_zlib", "ZlibDeflate"),
                    ratio("CodecDecode/aes_zlib", "ZlibInflate"));
    }
    benchmark::Shutdown();
    return 0;
}
