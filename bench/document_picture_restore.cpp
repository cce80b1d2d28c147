// Undo and redo of a figure with a 2 MB picture: every restore reads the picture element
// again and hands its embedded data to the image store, as the document reader does. The
// store must hold the picture once throughout and find it again without decoding; goal: each
// restore well under 100 ms. The first load, which decodes, is measured beside it.
#include <benchmark/benchmark.h>

#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"
#include "ui/toolkit/Base64Codec.h"

#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdint>
#include <vector>

namespace
{
// An incompressible picture: 840 x 840 pixels of noise are a PNG of about 2 MB.
const wxString& PictureData()
{
    static const wxString data = [] {
        wxImage image(840, 840);
        unsigned char* pixels = image.GetData();
        std::uint32_t state = 12345;
        for (int i = 0; i < 840 * 840 * 3; ++i)
        {
            state = state * 1664525u + 1013904223u;
            pixels[i] = static_cast<unsigned char>(state >> 24);
        }
        wxMemoryOutputStream png;
        image.SaveFile(png, wxBITMAP_TYPE_PNG);
        std::vector<unsigned char> bytes(png.GetSize());
        png.CopyTo(bytes.data(), bytes.size());
        return Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    }();
    return data;
}

void StartToolkit()
{
    static wxInitializer toolkit;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
}

// One restore: the picture item is made again and takes the embedded data.
bool Restore(const wxString& data)
{
    ktPicture picture(10, 10, 100, 100, KRGObject());
    return picture.SetImageFromData(data, "figure.png");
}

void PictureRestoredTwentyTimes(benchmark::State& state)
{
    StartToolkit();
    const wxString& data = PictureData();
    ktImageManager::DestroyInstance();
    // The figure as first opened.
    if (!Restore(data))
    {
        state.SkipWithError("the picture did not load");
        return;
    }
    for (auto _ : state)
    {
        const bool restored = Restore(data);
        benchmark::DoNotOptimize(restored);
        if (!restored || ktImageManager::GetInstance()->GetCount() != 1)
        {
            state.SkipWithError("the store did not hold the picture once");
            break;
        }
    }
    state.counters["entries"] = static_cast<double>(ktImageManager::GetInstance()->GetCount());
    state.counters["picture MB"] = static_cast<double>(data.length()) * 3 / 4 / (1 << 20);
    ktImageManager::DestroyInstance();
}
BENCHMARK(PictureRestoredTwentyTimes)->Iterations(20)->Unit(benchmark::kMillisecond);

void PictureFirstLoad(benchmark::State& state)
{
    StartToolkit();
    const wxString& data = PictureData();
    for (auto _ : state)
    {
        ktImageManager::DestroyInstance();
        benchmark::DoNotOptimize(Restore(data));
    }
    ktImageManager::DestroyInstance();
}
BENCHMARK(PictureFirstLoad)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
