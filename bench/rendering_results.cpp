// A figure of 500 measurements painted as the view paints them: each result line ("d_i = value"
// through the formula image cache, real-mode numbers drawn directly) followed by its state
// icon beside it, markup shown. Goal: a paint under 16.7 ms (one frame at 60 Hz). The state
// icons are read from the resource archive at their first request and held; the summary
// prints the share of the paint spent fetching them, beside the same paint without icons.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItems.h"
#include "engine/Engine.h"
#include "engine/core/KRName.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/font.h>
#include <wx/fs_arc.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kLines = 500;
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kIconSide = 16;

struct Line
{
    std::shared_ptr<ktAngleMeasure> item;
    ktResult result;
    wxPoint at;
};

// The five icons in an archive of their own, as the program's resource archive holds them.
wxString WriteIconArchive()
{
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_bench_icons");
    wxRemoveFile(stem);
    const wxString zip = stem + ".zip";
    wxFileOutputStream file(zip);
    wxZipOutputStream archive(file);
    for (const char* name : {"art_annotation.png", "art_constraint.png", "art_constraint_unlocked.png",
                             "art_measurement.png", "art_measurement_symbolic.png"})
    {
        wxImage image(kIconSide, kIconSide);
        image.SetRGB(wxRect(0, 0, kIconSide, kIconSide), 30, 140, 60);
        wxMemoryOutputStream png;
        image.SaveFile(png, wxBITMAP_TYPE_PNG);
        archive.PutNextEntry(name);
        wxMemoryInputStream bytes(png);
        archive.Write(bytes);
    }
    archive.Close();
    return zip;
}

// Written once, removed when the benchmarks are done.
const wxString& IconArchive()
{
    static const wxString zip = WriteIconArchive();
    return zip;
}

std::vector<Line>& Figure()
{
    static std::vector<Line> lines = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        static const ktArchiveResourceLocator locator(IconArchive());
        RegisterResourceLocator(&locator);
        std::vector<Line> made;
        for (int i = 0; i < kLines; ++i)
        {
            Line line;
            line.item = std::make_shared<ktAngleMeasure>();
            line.item->valueMode = i % 2 ? ktValueMode::Real : ktValueMode::Symbolic;
            const std::wstring n = std::to_wstring(i + 2);
            line.result = ktResult(ktValue(L"sqrt(" + n + L")+" + n, 0), 3);
            line.result.name = KRName(L"d", n);
            line.at = wxPoint(10 + (i % 10) * 158, 10 + (i / 10) * 23);
            made.push_back(std::move(line));
        }
        return made;
    }();
    return lines;
}

struct Plain : ktItemImage
{
    void Draw(vnDC*, ktZoom*, const std::weak_ptr<ktItem>&) override {}
};

struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    wxFont font{wxFontInfo(10).FaceName("DejaVu Sans")};
    std::shared_ptr<ktValueBufferSet> buffers = std::make_shared<ktValueBufferSet>();
    Plain image;

    Canvas() { smooth.SetUnderlyingDC(&memory); }
};

// One paint: a drawing context, each line under its own target, its icon beside it.
void Paint(Canvas& canvas, bool icons)
{
    SetShowMarkup(icons);
    vnDC dc(&canvas.smooth);
    dc.SetValueBuffers(canvas.buffers);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.BeginRecording(0);
    int part = 0;
    for (Line& line : Figure())
    {
        dc.recorder.SetCurrentTarget(part++);
        vnMathStyle style;
        style.font = &canvas.font;
        style.colour = wxColour(0, 0, 160);
        style.mode = line.item->valueMode == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
        wxRect rect = canvas.image.resultImage.DrawResult(&dc, line.result, line.at, style, 1);
        canvas.image.LayOutStateIcon(&dc, *line.item, rect);
    }
    dc.EndRecording();
}

void PaintWithIcons(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    Paint(canvas, true);
    for (auto _ : state)
        Paint(canvas, true);
    state.counters["lines"] = kLines;
}
BENCHMARK(PaintWithIcons)->Unit(benchmark::kMillisecond);

void PaintWithoutIcons(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    Paint(canvas, false);
    for (auto _ : state)
        Paint(canvas, false);
    state.counters["lines"] = kLines;
}
BENCHMARK(PaintWithoutIcons)->Unit(benchmark::kMillisecond);

// What one paint's icons cost alone: two requests per line (the layout's and the drawing's).
void FetchIcons(benchmark::State& state)
{
    Figure();
    for (auto _ : state)
        for (const Line& line : Figure())
        {
            benchmark::DoNotOptimize(ktItemImage::GetStateBitmap(*line.item));
            benchmark::DoNotOptimize(ktItemImage::GetStateBitmap(*line.item));
        }
    state.counters["lines"] = kLines;
}
BENCHMARK(FetchIcons)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        wxRemoveFile(IconArchive());
        const double with = reporter.Time("PaintWithIcons");
        const double without = reporter.Time("PaintWithoutIcons");
        const double fetch = reporter.Time("FetchIcons");
        if (with > 0 && without > 0 && fetch > 0)
            std::printf("%d result lines: paint with icons %.2f ms (goal 16.7 ms), without icons %.2f ms; fetching "
                        "the icons %.2f ms, %.0f%% of the paint\n",
                        kLines, with, without, fetch, 100.0 * fetch / with);
    });
}
