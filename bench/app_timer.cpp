// The page's clock tick of an exported HTML app in headless Chromium: onTime, which the page
// calls every 100 ms while a timer input runs (the timer read from the clock, the geometry of
// 100 points over its variable recomputed, the outputs shown, the canvas cleared and the
// figure drawn), timed inside the page over 200 ticks. The page driver runs once; the time per
// tick is the counter (goal: under 20 ms, a fifth of the tick's period). Built by CI, not run:
// it needs node and chromium.
#include "OutputBenchmark.h"
#include "PageTiming.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/controls/RangeInputUIElements.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletModel.h"
#include "output/testing/ToolRunner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace algebra_building;

constexpr int kTicks = 200;

std::string HundredPointTimerPage()
{
    const SymScalar t = Var(L"t", 0);
    return HundredPointPage(new TimerInputScalarUIElement(t, KRReal(0.0), KRReal(10.0), KRReal(0.0),
                                                          SliderAnimationMode::ContinuousPingPong, 60, 5,
                                                          TimerClock::MinuteContinuous),
                            t);
}

void TimerTick(benchmark::State& state)
{
    TimeInPage(state, HundredPointTimerPage(),
               "window.clearInterval(clockInterval); var t0 = performance.now(); for (var i = 0; i < " +
                   std::to_string(kTicks) + "; i++) onTime(); (performance.now() - t0) / " + std::to_string(kTicks),
               "ms_per_tick");
}
} // namespace

BENCHMARK(TimerTick)->Name("points_100/chromium_timer_tick")->Iterations(1)->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
