// Plot, table and text boxes at the speed a user meets them.
//
// A slider sweep: the figure has a distance given by the variable k, 5 plot boxes and 5 table
// boxes that follow k (recording windows stand in for the plot windows and grids, so the
// document's side is measured: the engine's re-solve, the refresh of the document's
// containers and the walk that brings the variables to every box). One iteration is a sweep
// of 100 steps of k; the goal is under 16.7 ms per step (the counter per_step), one frame of
// a 60 Hz display.
//
// HTML from the text tool: 100 KB of paragraphs with bold, italic and styled runs converted
// into a text box's rich text; the goal is under 100 ms per conversion.
//
// Both need the toolkit's display (hidden frames, fonts): run under cmake/with-xvfb.
#include "bench/ToolkitBenchmark.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktBoxWindows.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/testing/BoxWindowDoubles.h"
#include "engine/Engine.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/VariableArray.h"
#include "ui/toolkit/RealGeometry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
class NoSnapshots : public ktDocSnapshotIO
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("<items/>"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return false; }
};

void StartOnce()
{
    static const bool started = [] {
        StartEngine();
        static NoSnapshots snapshots;
        RegisterSnapshotIO(&snapshots);
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

bool Follows(const VariableArray& variables)
{
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i).AsString() == L"k")
            return true;
    return false;
}

void TakeValues(const VariableArray& variables)
{
    KRReal value;
    for (int i = 0; i < variables.Count(); ++i)
        variables.GetValue(i, value);
    benchmark::DoNotOptimize(value);
}

// Windows that take the variables' values as a plot and a grid would, and nothing more.
class FollowingPlot : public QuietPlotWindow
{
public:
    using QuietPlotWindow::QuietPlotWindow;
    bool DependsOnVariables(const VariableArray& variables) const override { return Follows(variables); }
    void UpdateForVariables(const VariableArray& variables) override { TakeValues(variables); }
};

class FollowingTable : public QuietTableWindow
{
public:
    bool DependsOnVariables(const VariableArray& variables) const override { return Follows(variables); }
    void UpdateForVariables(const VariableArray& variables) override { TakeValues(variables); }
};

void BM_SliderSweepWithFivePlotsAndFiveTables(benchmark::State& state)
{
    StartOnce();
    SetPlotWindowMaker([](wxWindow*, int, const std::shared_ptr<ktPlotData>& data) {
        return std::make_shared<FollowingPlot>(data);
    });
    SetTableWindowMaker(
        [](wxWindow*, int, const std::shared_ptr<ktTableData>&) { return std::make_shared<FollowingTable>(); });
    int boxes = 0;
    {
        ktDoc document;
        Corvane* engine = document.GetEngine();
        const KRGObject origin = engine->AddPoint(SymScalar(0), SymScalar(0), true);
        origin->anchor_flags = anchor_flag::Fixed;
        const KRGObject point = engine->AddPoint(SymScalar(KRReal(2.0)), SymScalar(0), true);
        engine->AddDistance(origin, point, SymScalar(std::wstring(L"k"), KRReal(2.0), false));
        engine->ResolveConstraints();
        for (int i = 0; i < 5; ++i)
        {
            std::weak_ptr<ktItem> added;
            document.AddPlotBox(added, wxRealRect(i * 120.0, 0, 100, 80), std::make_shared<ktPlotData>(), -1);
            boxes += added.expired() ? 0 : 1;
            document.AddTableBox(added, wxRealRect(i * 120.0, 100, 100, 80), std::make_shared<ktTableData>(), -1);
            boxes += added.expired() ? 0 : 1;
        }
        VariableArray variables;
        document.GetEngineVariables(variables);
        if (variables.Count() != 1)
            state.SkipWithError("the figure has no variable k");
        for (auto _ : state)
        {
            for (int step = 0; step < 100 && variables.Count() == 1; ++step)
            {
                variables.SetValue(0, KRReal(1.0 + 0.02 * step));
                document.SetVariables(variables);
            }
        }
        state.counters["boxes"] = document.GetItemSet() ? static_cast<double>(boxes) : 0;
        state.counters["per_step"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        document.Modify(false);
    }
    SetPlotWindowMaker(nullptr);
    SetTableWindowMaker(nullptr);
}

// About 100 KB of the HTML the text tool writes: paragraphs of mixed runs.
wxString HundredKilobytesOfHtml()
{
    wxString html = "<html>";
    int paragraph = 0;
    while (html.length() < 100 * 1024)
    {
        html += wxString::Format("<p align=\"%s\">Paragraph %d holds <b>bold words</b>, <i>slanted words</i> and "
                                 "<span style=\"font-size: 14pt; color: 'a0522d'\">a styled run</span> "
                                 "with <u>a line under it</u>.</p>\n",
                                 paragraph % 2 ? "left" : "center", paragraph);
        ++paragraph;
    }
    return html + "</html>";
}

void BM_SetHtmlOf100Kilobytes(benchmark::State& state)
{
    const wxString html = HundredKilobytesOfHtml();
    for (auto _ : state)
    {
        ktText box(0, 0, 400, 300, KRGObject());
        box.SetHTML(html);
        benchmark::DoNotOptimize(box.text.length());
    }
    state.counters["html_bytes"] = static_cast<double>(html.length());
}
} // namespace

BENCHMARK(BM_SliderSweepWithFivePlotsAndFiveTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetHtmlOf100Kilobytes)->Unit(benchmark::kMillisecond);
TOOLKIT_BENCHMARK_MAIN();
