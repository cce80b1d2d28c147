// The toolkit's codecs on the sizes that matter. Documents heavy with pictures open through
// base64 (goal: 200 MB/s each way on 10 MB); the update check digests a download of about
// 100 MB, which should take at most 1.5 times the system's md5sum on the same file (the
// "reference" run, in the same process, through the command).

#include "Comparison.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/MD5.h"

#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kBase64Bytes = 10u << 20;
constexpr std::size_t kDigestBytes = 100u << 20;

std::vector<unsigned char> Bytes(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    std::uint32_t state = 12345;
    for (auto& byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

void Base64Encoding(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = Bytes(kBase64Bytes);
    const Base64Codec codec;
    for (auto _ : state)
    {
        wxString text = codec.EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBase64Bytes));
}
BENCHMARK(Base64Encoding)->Unit(benchmark::kMillisecond);

// The encoding core alone, into a buffer made once: what the text's own allocation costs
// shows as the difference to Base64Encoding.
void Base64EncodingCore(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = Bytes(kBase64Bytes);
    std::vector<char> characters(Base64Codec::EncodedLength(bytes.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64Encode(bytes.data(), bytes.size(), characters.data(), characters.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBase64Bytes));
}
BENCHMARK(Base64EncodingCore)->Unit(benchmark::kMillisecond);

void Base64Decoding(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = Bytes(kBase64Bytes);
    const Base64Codec codec;
    const wxString text = codec.EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    std::vector<unsigned char> buffer(Base64Codec::DecodedLength(text.length()));
    for (auto _ : state)
    {
        std::size_t size = buffer.size();
        benchmark::DoNotOptimize(codec.DecodeToBuffer(text, buffer.data(), size));
        if (size != bytes.size())
            state.SkipWithError("decoding lost bytes");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBase64Bytes));
}
BENCHMARK(Base64Decoding)->Unit(benchmark::kMillisecond);

// One 100 MB file for both digest runs, removed at exit.
const std::string& DigestFile()
{
    static const std::string path = [] {
        const std::string name = (std::filesystem::temp_directory_path() / "plimsy-bench-md5.bin").string();
        const std::vector<unsigned char> bytes = Bytes(kDigestBytes);
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        std::atexit([] { std::filesystem::remove((std::filesystem::temp_directory_path() / "plimsy-bench-md5.bin")); });
        return name;
    }();
    return path;
}

std::string ReferenceDigest(const std::string& path)
{
    std::string command = "md5sum '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::string();
    char digest[33] = {};
    const std::size_t read = std::fread(digest, 1, 32, pipe);
    pclose(pipe);
    return std::string(digest, read);
}

void MD5OfFileOurs(benchmark::State& state)
{
    const std::string& path = DigestFile();
    const std::string expected = ReferenceDigest(path);
    for (auto _ : state)
    {
        const wxString digest = MD5OfFile(path);
        if (digest.ToStdString() != expected)
            state.SkipWithError("the digest differs from md5sum's");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDigestBytes));
}
BENCHMARK(MD5OfFileOurs)->Name("MD5OfFile/ours")->Unit(benchmark::kMillisecond);

void MD5OfFileReference(benchmark::State& state)
{
    const std::string& path = DigestFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReferenceDigest(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDigestBytes));
}
BENCHMARK(MD5OfFileReference)->Name("MD5OfFile/reference")->Unit(benchmark::kMillisecond);
} // namespace

COMPARISON_MAIN()
