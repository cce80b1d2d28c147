// Typeset formulas of exported apps. First, a 20 x 20 array of texts (goal: under 2 s) and 20
// fractions each nested in the next one's numerator (goal: under 1 s): the symbolic layout and
// the JavaScript drawing code it writes, beside the desktop layout of the same formula (measure
// and place on the tests' recording display) in the same run; the counters give both times and
// their ratio. Second, drawShapes of an HTML app with 50 formulas (a 3 x 3 array
// each) inside headless Chromium, timed in the page over 100 frames (goal: under 16 ms a frame).
// Built by CI, not run: the second needs node and chromium.
#include "OutputBenchmark.h"
#include "PageTiming.h"
#include "engine/core/IndentWriter.h"
#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "engine/testing/RecordingDisplay.h"
#include "output/apps/model/AppletMathExpression.h"
#include "output/apps/model/AppletModel.h"
#include "output/testing/ToolRunner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{
KRMUIObject TextGrid(int n)
{
    auto* array = new MUIArray(n, n);
    KRMUIObject grid(array);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            array->SetCell(i, j, KRMUIObject(new MUIString(L"x" + std::to_wstring(i) + L"," + std::to_wstring(j))));
    return grid;
}

// x0 / x1, then that over x2, and so on: n fractions, each the next one's numerator.
KRMUIObject NestedFractions(int n)
{
    KRMUIObject formula(new MUIString(L"x0"));
    for (int k = 1; k <= n; ++k)
        formula = KRMUIObject(new MUIDivide(formula, KRMUIObject(new MUIString(L"x" + std::to_wstring(k)))));
    return formula;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LayoutAndCodeVsDesktop(benchmark::State& state, const KRMUIObject& layout)
{
    double symbolic = 0, desktop = 0;
    std::size_t written = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        {
            AppletModel model;
            AppletMathExpression* formula = model.AddMathExpression(0, 0, layout->MakeSymbolicTwin(), nullptr);
            IndentWriter w;
            formula->WriteJavaScriptDraw(w, L"ctx");
            written = w.Text().size();
        }
        symbolic += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            recording_display::RecordingDisplay display;
            ScopedMathDisplay current(&display);
            layout->Measure(0);
            layout->Place(0, 0, 0);
        }
        desktop += SecondsSince(start);
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["symbolic_s"] = symbolic / rounds;
    state.counters["desktop_s"] = desktop / rounds;
    state.counters["ratio"] = desktop > 0 ? symbolic / desktop : 0;
    state.counters["code_chars"] = static_cast<double>(written);
}

void ArrayLayoutAndCode(benchmark::State& state)
{
    LayoutAndCodeVsDesktop(state, TextGrid(20));
}

void NestedFractionsLayoutAndCode(benchmark::State& state)
{
    LayoutAndCodeVsDesktop(state, NestedFractions(20));
}

std::string FiftyFormulaPage()
{
    AppletModel model;
    const KRMUIObject grid = TextGrid(3);
    for (int k = 0; k < 50; ++k)
        model.drawList.push_back(model.AddMathExpression(k % 10, k / 10, grid->MakeSymbolicTwin(), nullptr));
    model.canvasWidth = 600;
    model.canvasHeight = 400;
    return ExportedPage(model);
}

void FiftyFormulasFrame(benchmark::State& state)
{
    TimeInPage(state, FiftyFormulaPage(),
               "var c = commonGlobal; var t0 = performance.now(); for (var i = 0; i < 100; i++) "
               "{ drawShapes(c.world2Screen, c.screen2World, c.world, c.context); } (performance.now() - t0) / 100",
               "ms_per_frame");
}
} // namespace

BENCHMARK(ArrayLayoutAndCode)->Name("formula_20x20/layout_and_code_vs_desktop")->Unit(benchmark::kMillisecond);
BENCHMARK(NestedFractionsLayoutAndCode)
    ->Name("formula_20_nested_fractions/layout_and_code_vs_desktop")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyFormulasFrame)->Name("formulas_50/chromium_draw_shapes")->Iterations(1)->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
