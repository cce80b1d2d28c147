// Reading a document with a 5 MB picture embedded: the picture element's CDATA section is
// taken whole from the parser, decoded from base64 and handed to the image store, which decodes
// the PNG. Goal: the whole read under 300 ms with an empty store (a program that has just
// started opening the file).
//
// And the same text read twenty times, as undo and redo read it: the store must find the
// picture again by its data, so it keeps one entry throughout (the run fails otherwise), and
// each read costs the parse and the data comparison only.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/fileformat/ktDocXmlParser.h"
#include "document/items/ktImageManager.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/toolkit/Base64Codec.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An incompressible picture: 1,300 x 1,300 pixels of noise are a PNG of about 5 MB.
std::string PictureDocumentText()
{
    wxImage image(1300, 1300);
    unsigned char* pixels = image.GetData();
    std::uint32_t state = 12345;
    for (int i = 0; i < 1300 * 1300 * 3; ++i)
    {
        state = state * 1664525u + 1013904223u;
        pixels[i] = static_cast<unsigned char>(state >> 24);
    }
    wxMemoryOutputStream png;
    image.SaveFile(png, wxBITMAP_TYPE_PNG);
    std::vector<unsigned char> bytes(png.GetSize());
    png.CopyTo(bytes.data(), bytes.size());
    const wxString data = Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document id=\"0\" type=\"geometry\">\n"
           "\t\t<picture x=\"0\" y=\"0\" draw_index=\"0\" width=\"100\" height=\"100\" source_width=\"1300\" "
           "source_height=\"1300\" path=\"\" key=\"picture\">\n\t\t\t<![CDATA[" +
           data.ToStdString() + "]]>\n</picture>\n</document></kt>\n";
}

const std::string& Text()
{
    static const std::string text = PictureDocumentText();
    return text;
}

bool ReadOnce(benchmark::State& state)
{
    auto document = std::make_unique<ktDoc>();
    ktDocEditGuard bracket(document.get(), "Open");
    ktDocReadGuard reading(document.get());
    ktDocXmlParser reader(document.get(), 0);
    if (!reader.ParseBuffer(Text().data(), Text().size()))
    {
        state.SkipWithError("the text was not read");
        return false;
    }
    return true;
}

void BM_ReadEmbeddedPictureIntoEmptyStore(benchmark::State& state)
{
    StartDocumentEditsOnce();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    state.SetLabel(std::to_string(Text().size() / 1024) + " KB of text");
    for (auto _ : state)
    {
        state.PauseTiming();
        ktImageManager::DestroyInstance();
        state.ResumeTiming();
        if (!ReadOnce(state))
            break;
        if (ktImageManager::GetInstance()->GetCount() != 1)
            state.SkipWithError("the picture was not stored");
    }
    ktImageManager::DestroyInstance();
}

void BM_ReadEmbeddedPictureTwentyTimes(benchmark::State& state)
{
    StartDocumentEditsOnce();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    for (auto _ : state)
    {
        state.PauseTiming();
        ktImageManager::DestroyInstance();
        ReadOnce(state);
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i)
            if (!ReadOnce(state))
                break;
        if (ktImageManager::GetInstance()->GetCount() != 1)
            state.SkipWithError("the store holds the picture more than once");
    }
    ktImageManager::DestroyInstance();
}
} // namespace

BENCHMARK(BM_ReadEmbeddedPictureIntoEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadEmbeddedPictureTwentyTimes)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
