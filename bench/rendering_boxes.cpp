// A figure of 20 text boxes and 20 pictures painted as the view paints them, each box under
// its whole-item target, one of each selected (frame, handles, pin). Goal: a paint under
// 16.7 ms (one frame at 60 Hz). Every text differs, so the text boxes' shared rich-text
// buffer reads and lays out each one at every paint; the pictures are scaled and faded at
// every paint. A second run paints one text box twenty times, which the renderer draws again
// from its last layout.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktImageManager.h"
#include "document/items/ktResizeableBox.h"
#include "engine/Engine.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktPictureImage.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktTextImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kBoxes = 20;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

struct Figure
{
    std::vector<std::shared_ptr<ktText>> texts;
    std::vector<std::shared_ptr<ktText>> sameText;
    std::vector<std::shared_ptr<ktPicture>> pictures;
};

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        wxImage photo(320, 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                photo.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 160);
        const wxString key = ktImageManager::GetInstance()->AddFromImage(photo);
        for (int i = 0; i < kBoxes; ++i)
        {
            // Boxes of 40 x 25 mm in a grid of five columns: the texts on the left half, the
            // pictures on the right, all on the 1600 x 1200 canvas at 96 dpi.
            const double x = 5 + (i % 5) * 42.0;
            const double y = 5 + (i / 5) * 27.0;
            auto text = std::make_shared<ktText>(x, y, 40, 25, KRGObject());
            text->SetHTML(wxString::Format("<html><p>Box %d: the ladder slides down the wall while its foot moves "
                                           "away at a steady speed.</p><p><b>How fast</b> does the top fall?</p></html>",
                                           i));
            made.texts.push_back(text);
            auto same = std::make_shared<ktText>(x, y, 40, 25, KRGObject());
            same->text = made.texts.front()->text;
            made.sameText.push_back(same);
            auto picture = std::make_shared<ktPicture>(x + 215, y, 40, 25, KRGObject());
            picture->SetKey(key);
            ktDisplayProperties faded = picture->GetDisplayProperties();
            faded.SetTransparency(30);
            picture->SetDisplayProperties(faded);
            made.pictures.push_back(picture);
        }
        made.texts.front()->SetSelected(true);
        made.pictures.front()->SetSelected(true);
        return made;
    }();
    return figure;
}

struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    ktZoom zoom;
    ktTextImage texts;
    ktPictureImage pictures;

    Canvas()
    {
        smooth.SetUnderlyingDC(&memory);
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, kWidth, kHeight));
    }
};

template <class Items>
void DrawAll(vnDC& dc, ktItemImage& image, ktZoom& zoom, const Items& items)
{
    for (const auto& item : items)
    {
        dc.BeginRecording(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.EndRecording();
    }
}

void Paint(Canvas& canvas, const std::vector<std::shared_ptr<ktText>>& texts)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    DrawAll(dc, canvas.texts, canvas.zoom, texts);
    DrawAll(dc, canvas.pictures, canvas.zoom, TheFigure().pictures);
}

void PaintBoxes(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas, TheFigure().texts);
    for (auto _ : state)
        Paint(canvas, TheFigure().texts);
    state.counters["boxes"] = 2 * kBoxes;
}
BENCHMARK(PaintBoxes)->Unit(benchmark::kMillisecond);

void PaintBoxesOfOneText(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas, TheFigure().sameText);
    for (auto _ : state)
        Paint(canvas, TheFigure().sameText);
    state.counters["boxes"] = 2 * kBoxes;
}
BENCHMARK(PaintBoxesOfOneText)->Unit(benchmark::kMillisecond);
// The two halves of a paint apart.
void PaintTexts(benchmark::State& state)
{
    Canvas canvas;
    vnDC dc(&canvas.smooth);
    for (auto _ : state)
        DrawAll(dc, canvas.texts, canvas.zoom, TheFigure().texts);
    state.counters["boxes"] = kBoxes;
}
BENCHMARK(PaintTexts)->Unit(benchmark::kMillisecond);

void PaintPictures(benchmark::State& state)
{
    Canvas canvas;
    vnDC dc(&canvas.smooth);
    for (auto _ : state)
        DrawAll(dc, canvas.pictures, canvas.zoom, TheFigure().pictures);
    state.counters["boxes"] = kBoxes;
}
BENCHMARK(PaintPictures)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double all = reporter.Time("PaintBoxes");
        const double same = reporter.Time("PaintBoxesOfOneText");
        if (all > 0)
            std::printf("%d text boxes and %d pictures: paint %.2f ms (goal 16.7 ms); with one text laid out once "
                        "%.2f ms\n",
                        kBoxes, kBoxes, all, same);
    });
}
