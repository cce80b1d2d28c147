// One frame of an exported HTML app in headless Chromium: doMoveUpdate (the inputs read, the
// geometry recomputed, the outputs shown, the canvas cleared and the figure drawn) of an app
// of 100 points over one slider's variable, timed inside the page over 200 frames. The page
// driver runs once; the time per frame is the counter (goal: under 16.7 ms, one frame at
// 60 Hz). Built by CI, not run: it needs node and chromium.
#include "OutputBenchmark.h"
#include "PageTiming.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/testing/ToolRunner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace algebra_building;
using namespace outputtesting;

constexpr int kFrames = 200;

std::string HundredPointSliderPage()
{
    const SymScalar a = Var(L"a", 1);
    return HundredPointPage(new SliderInputScalarUIElement(a, KRReal(0.0), KRReal(10.0), KRReal(1.0), 0, 4, 5), a);
}

void MoveUpdateFrame(benchmark::State& state)
{
    TimeInPage(state, HundredPointSliderPage(),
               "var c = commonGlobal; var t0 = performance.now(); for (var i = 0; i < " + std::to_string(kFrames) +
                   "; i++) { a = i % 10; doMoveUpdate(c.world, c.screenBox, c.canvas, c.context, c.world2Screen, "
                   "c.screen2World); } (performance.now() - t0) / " + std::to_string(kFrames),
               "ms_per_frame");
}
} // namespace

BENCHMARK(MoveUpdateFrame)->Name("points_100/chromium_move_update_frame")->Iterations(1)->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
