// The animation export and the gallery's compressed replies on the sizes that matter.
//
// One frame of an animation export: quantizing and writing an 800 x 600 frame of gradients and
// noise, goal under 30 ms. The "reference" runs giflib's own quantizer (GifQuantizeBuffer) on the
// same frame in the same run, alone and followed by the same giflib writing, and the main prints
// the ratios. A compressed gallery reply: ReadCompressedText of a 5 MB base64 body from a local
// server on 127.0.0.1, goal under 100 ms. That reply becomes about 12 million characters (some
// 48 MB of text), which the reader writes in huge pages where the system offers them: faulting
// in that much fresh memory a small page at a time cost more than all the decoding (see
// ui/toolkit/HugePageMemory.h). DecodeCompressedReply5MB and CollectReplyBody5MB split it up.

#include "Comparison.h"
#include "ui/testing/LocalHttpServer.h"
#include "ui/toolkit/AnimationEncoder.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/OctreeQuantizer.h"
#include "ui/toolkit/wxHTTPEx.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <gif_lib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

std::uint32_t Next(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 24;
}

// Diagonal gradients in red and green, a radial one in blue, all with a little noise, and a
// band of pure noise across the middle.
const wxImage& Frame()
{
    static const wxImage frame = [] {
        wxImage image(kWidth, kHeight, false);
        unsigned char* rgb = image.GetData();
        std::uint32_t state = 99;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x, rgb += 3)
            {
                if (y >= 250 && y < 350)
                {
                    rgb[0] = static_cast<unsigned char>(Next(state));
                    rgb[1] = static_cast<unsigned char>(Next(state));
                    rgb[2] = static_cast<unsigned char>(Next(state));
                    continue;
                }
                const int dx = x - kWidth / 2, dy = y - kHeight / 2;
                const int noise = static_cast<int>(Next(state) % 9) - 4;
                auto clamp = [](int v) { return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); };
                rgb[0] = clamp((x + y) * 255 / (kWidth + kHeight) + noise);
                rgb[1] = clamp((kWidth - x + y) * 255 / (kWidth + kHeight) + noise);
                rgb[2] = clamp(255 - (dx * dx + dy * dy) / 980 + noise);
            }
        return image;
    }();
    return frame;
}

wxString TemporaryGif()
{
    static const wxString path = wxFileName::CreateTempFileName("bench-animation") + ".gif";
    return path;
}

// The frame in giflib's form, and its quantizer's results.
struct Planes
{
    std::vector<GifByteType> red, green, blue;
    std::vector<GifByteType> indices = std::vector<GifByteType>(kPixels);
    std::vector<GifColorType> colours = std::vector<GifColorType>(256);

    bool Quantize()
    {
        int size = 256;
        return GifQuantizeBuffer(kWidth, kHeight, &size, red.data(), green.data(), blue.data(), indices.data(),
                                 colours.data()) == GIF_OK;
    }
};

Planes SplitPlanes()
{
    Planes planes;
    const unsigned char* rgb = Frame().GetData();
    for (std::size_t i = 0; i < kPixels; ++i)
    {
        planes.red.push_back(rgb[3 * i]);
        planes.green.push_back(rgb[3 * i + 1]);
        planes.blue.push_back(rgb[3 * i + 2]);
    }
    return planes;
}

void FrameQuantizeOurs(benchmark::State& state)
{
    const unsigned char* rgb = Frame().GetData();
    for (auto _ : state)
    {
        QuantizedFrame frame = QuantizeFrame(rgb, kPixels);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(FrameQuantizeOurs)->Name("FrameQuantize/ours")->Unit(benchmark::kMillisecond);

void FrameQuantizeReference(benchmark::State& state)
{
    Planes planes = SplitPlanes();
    for (auto _ : state)
    {
        if (!planes.Quantize())
            state.SkipWithError("GifQuantizeBuffer failed");
        benchmark::DoNotOptimize(planes.indices.data());
    }
}
BENCHMARK(FrameQuantizeReference)->Name("FrameQuantize/reference")->Unit(benchmark::kMillisecond);

// One export of one frame: the file is created, the frame quantized and coded, the file closed.
void FrameQuantizeAndWriteOurs(benchmark::State& state)
{
    const wxImage& image = Frame();
    for (auto _ : state)
    {
        wxAnimationGIFEncoder encoder(TemporaryGif());
        if (!encoder.AddFrame(image))
            state.SkipWithError("AddFrame failed");
    }
}
BENCHMARK(FrameQuantizeAndWriteOurs)->Name("FrameQuantizeAndWrite/ours")->Unit(benchmark::kMillisecond);

void FrameQuantizeAndWriteReference(benchmark::State& state)
{
    Planes planes = SplitPlanes();
    for (auto _ : state)
    {
        bool ok = planes.Quantize();
        int error = 0;
        const int descriptor = ::open(TemporaryGif().fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        GifFileType* gif = EGifOpenFileHandle(descriptor, &error);
        ColorMapObject* map = GifMakeMapObject(256, planes.colours.data());
        ok = ok && gif != nullptr && map != nullptr;
        ok = ok && EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, nullptr) == GIF_OK;
        ok = ok && EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, map) == GIF_OK;
        for (int row = 0; ok && row < kHeight; ++row)
            ok = EGifPutLine(gif, planes.indices.data() + static_cast<std::size_t>(row) * kWidth, kWidth) == GIF_OK;
        GifFreeMapObject(map);
        if (gif != nullptr)
            EGifCloseFile(gif, &error);
        if (!ok)
            state.SkipWithError("giflib failed");
    }
}
BENCHMARK(FrameQuantizeAndWriteReference)->Name("FrameQuantizeAndWrite/reference")->Unit(benchmark::kMillisecond);

// A figure list of random names and numbers, compressed and in base64: 5 MB of body text.
std::string CompressedReplyBody()
{
    std::string text;
    std::uint32_t state = 5;
    while (text.size() < 12'400'000)
    {
        text += "<figure id=\"" + std::to_string(Next(state) * 65536 + Next(state)) + "\" name=\"";
        for (int i = 0; i < 12; ++i)
            text += static_cast<char>('a' + Next(state) % 26);
        text += "\"/>\n";
    }
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory, -1, wxZLIB_ZLIB);
        zlib.Write(text.data(), text.size());
        zlib.Close();
    }
    std::string compressed(memory.GetSize(), '\0');
    memory.CopyTo(compressed.data(), compressed.size());
    const wxString encoded = Base64Codec().EncodeBytes(compressed.data(), static_cast<std::ptrdiff_t>(compressed.size()));
    return encoded.utf8_string();
}

void ReadCompressedText5MB(benchmark::State& state)
{
    static wxInitializer toolkit;
    const std::string body = CompressedReplyBody();
    const std::string reply = LocalHttpServer::Reply(body);
    LocalHttpServer server([&reply](const LocalHttpRequest&) { return reply; }, std::chrono::seconds(600));
    if (!server.IsOk())
    {
        state.SkipWithError("no local server");
        return;
    }
    std::size_t characters = 0;
    for (auto _ : state)
    {
        wxHTTPEx http;
        wxString text;
        if (!http.ConnectWithRetry("127.0.0.1", server.Port()) ||
            !http.ReadCompressedText(text, "/figureGallery/dbAccess.php?mode=figureList&compress=1"))
            state.SkipWithError("ReadCompressedText failed");
        characters = text.length();
    }
    state.counters["body_MB"] = static_cast<double>(body.size()) / (1 << 20);
    state.counters["text_MB"] = static_cast<double>(characters) / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ReadCompressedText5MB)->Unit(benchmark::kMillisecond);

// The same body without the network: what decoding and inflating cost alone.
void DecodeCompressedReply5MB(benchmark::State& state)
{
    const std::string body = CompressedReplyBody();
    for (auto _ : state)
    {
        wxString text;
        if (!DecodeCompressedReply(body, text))
            state.SkipWithError("DecodeCompressedReply failed");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(DecodeCompressedReply5MB)->Unit(benchmark::kMillisecond);

// The body collector over a memory stream.
void CollectReplyBody5MB(benchmark::State& state)
{
    const std::string body = CompressedReplyBody();
    for (auto _ : state)
    {
        wxMemoryInputStream stream(body.data(), body.size());
        std::string collected;
        if (!CollectReplyBody(stream, collected))
            state.SkipWithError("CollectReplyBody failed");
        benchmark::DoNotOptimize(collected);
    }
}
BENCHMARK(CollectReplyBody5MB)->Unit(benchmark::kMillisecond);
} // namespace

COMPARISON_MAIN()
