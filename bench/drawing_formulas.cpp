// One paint of a figure full of measurements: 200 result labels (fractions, roots, scripts
// and sums) laid out and drawn through the anti-aliased DC into a bitmap, recording their
// hit shapes as the view's paint does (goal: under 16.7 ms, one frame at 60 Hz).
//
// Beside the paint, the same labels are only measured: once through the text engine on the
// same DC, and once on a logging DC, whose text measures cost nothing. Their difference is
// the text measuring, which the layout asks for one glyph at a time; the summary at the end
// prints the paint's cost per label and that share of it.

#include "engine/Engine.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/parser/AlgebraParser.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kLabels = 200;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// A label: an expression to lay out, or (the sums, which the input syntax does not write)
// a formula already laid out.
struct Label
{
    SymExpression expression;
    KRMUIObject formula{nullptr};
    wxPoint centre;
};

KRMUIObject Text(const std::wstring& text)
{
    return KRMUIObject(new MUIString(text));
}

const std::vector<Label>& Figure()
{
    static const std::vector<Label> labels = [] {
        StartEngine();
        AlgebraParser parser(true);
        MUIFactory& layouts = RequiredMUIFactory("the benchmark's sums");
        std::vector<Label> made;
        for (int i = 0; i < kLabels; ++i)
        {
            const std::wstring n = std::to_wstring(i + 2);
            Label label;
            switch (i % 4)
            {
            case 0: // fractions
                label.expression = parser.Parse(L"(a*x+" + n + L")/(b-" + n + L"*y)", false);
                break;
            case 1: // roots
                label.expression = parser.Parse(L"sqrt((x1-x2)^2+(y1-y2)^2)+" + n, false);
                break;
            case 2: // scripts
                label.expression = parser.Parse(L"r^2*t^" + n + L"+len^3", false);
                break;
            default: // sums
                label.formula = layouts.MakeSummation(
                    Text(n), Text(L"k=1"), layouts.MakeDivide(Text(L"1"), layouts.MakeSuperscript(Text(L"k"), Text(L"2"))));
                break;
            }
            label.centre = wxPoint(80 + (i % 10) * 150, 50 + (i / 10) * 48);
            made.push_back(std::move(label));
        }
        return made;
    }();
    return labels;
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
        style.colour = *wxBLACK;
        memory.SetBackground(*wxWHITE_BRUSH);
    }
};

// The view makes a drawing context per paint; what it caches lives as long.
void Paint(wxDC& target, const vnMathStyle& style)
{
    vnDC dc(&target);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.Clear();
    dc.BeginRecording(0);
    int part = 0;
    for (const Label& label : Figure())
    {
        dc.recorder.SetCurrentTarget(part++);
        if (label.formula.Get() != nullptr)
            dc.DrawMathObject(label.formula, label.centre, style);
        else
            dc.DrawExpression(label.expression, label.centre, style);
    }
    dc.EndRecording();
}

void Measure(wxDC& target, const vnMathStyle& style)
{
    vnDC dc(&target);
    for (const Label& label : Figure())
    {
        const wxSize size = label.formula.Get() != nullptr ? dc.MeasureMathObject(label.formula, style)
                                                           : dc.MeasureExpression(label.expression, style);
        benchmark::DoNotOptimize(size);
    }
}

void PaintFigure(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    for (auto _ : state)
        Paint(canvas.smooth, canvas.style);
    state.counters["labels"] = kLabels;
}
BENCHMARK(PaintFigure)->Unit(benchmark::kMillisecond);

void MeasureFigureWithTextEngine(benchmark::State& state)
{
    Figure();
    Canvas canvas;
    for (auto _ : state)
        Measure(canvas.smooth, canvas.style);
}
BENCHMARK(MeasureFigureWithTextEngine)->Unit(benchmark::kMillisecond);

void MeasureFigureWithoutTextEngine(benchmark::State& state)
{
    LoggingDC target;
    target.SetLogging(false);
    vnMathStyle style;
    Figure();
    for (auto _ : state)
        Measure(target, style);
}
BENCHMARK(MeasureFigureWithoutTextEngine)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintFigure");
        const double withText = reporter.Time("MeasureFigureWithTextEngine");
        const double withoutText = reporter.Time("MeasureFigureWithoutTextEngine");
        if (paint > 0 && withText > 0 && withoutText > 0)
            std::printf("per label: %.1f us painted (goal for %d labels: 16.7 ms); text measuring %.1f us of it "
                        "(%.0f%%)\n",
                        1000.0 * paint / kLabels, kLabels, 1000.0 * (withText - withoutText) / kLabels,
                        100.0 * (withText - withoutText) / paint);
    });
}
