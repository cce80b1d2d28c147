// A figure full of measurement results painted through the view's formula image cache: 200
// values whose formulas are laid out and rendered once (the first paint) and blitted at every
// later paint (the repaint; goal: under 2 ms for the 200, blits only). Beside them the same
// labels drawn without the cache, laid out at every paint; the summary prints how many times
// faster the cached repaint is.

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "engine/Engine.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktMath2DImageBuffer.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kValues = 200;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

struct Result
{
    ktValue value;
    wxPoint centre;
};

const std::vector<Result>& Figure()
{
    static const std::vector<Result> results = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        std::vector<Result> made;
        for (int i = 0; i < kValues; ++i)
        {
            const std::wstring n = std::to_wstring(i + 2);
            std::wstring text;
            switch (i % 3)
            {
            case 0: text = L"(a*x+" + n + L")/(b-" + n + L"*y)"; break;
            case 1: text = L"sqrt((x1-x2)^2+(y1-y2)^2)+" + n; break;
            default: text = L"r^2*t^" + n + L"+len^3"; break;
            }
            made.push_back({ktValue(text, 0), wxPoint(80 + (i % 10) * 150, 50 + (i / 10) * 48)});
        }
        return made;
    }();
    return results;
}

// The anti-aliased DC over a bitmap, as the view paints.
struct Canvas
{
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory{bitmap};
    wxGCDCEx smooth{memory};
    wxFont font{wxFontInfo(11).FaceName("DejaVu Sans")};
    vnMathStyle style;

    Canvas()
    {
        smooth.SetUnderlyingDC(&memory);
        style.font = &font;
        style.colour = wxColour(0, 0, 160);
        memory.SetBackground(*wxWHITE_BRUSH);
    }
};

// The view makes a drawing context per paint; the cache outlives it. The background is the
// view's and is left out: what is measured is the labels.
void Paint(Canvas& canvas, const std::shared_ptr<ktValueBufferSet>& buffers)
{
    vnDC dc(&canvas.smooth);
    dc.SetValueBuffers(buffers);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.BeginRecording(0);
    int part = 0;
    for (const Result& result : Figure())
    {
        dc.recorder.SetCurrentTarget(part++);
        DrawValue(dc, result.value, result.centre, canvas.style);
    }
    dc.EndRecording();
}

void FirstPaint(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    for (auto _ : state)
        Paint(canvas, std::make_shared<ktValueBufferSet>());
    state.counters["values"] = kValues;
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond);

void Repaint(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    auto buffers = std::make_shared<ktValueBufferSet>();
    Paint(canvas, buffers);
    for (auto _ : state)
        Paint(canvas, buffers);
    state.counters["values"] = kValues;
}
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);

void PaintUncached(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    for (auto _ : state)
        Paint(canvas, nullptr);
    state.counters["values"] = kValues;
}
BENCHMARK(PaintUncached)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double first = reporter.Time("FirstPaint");
        const double repaint = reporter.Time("Repaint");
        const double uncached = reporter.Time("PaintUncached");
        if (first > 0 && repaint > 0 && uncached > 0)
            std::printf("%d values: repaint %.2f ms (goal 2 ms), first paint %.2f ms; uncached paint %.2f ms, "
                        "%.1f times the cached repaint\n",
                        kValues, repaint, first, uncached, uncached / repaint);
    });
}
