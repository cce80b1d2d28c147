// One mouse move over an exported HTML app with 50 handles in headless Chromium: the runtime's
// move handler with a handle taken (the handle to the pointer, updateInputsOnMouseMove over
// every handle's block, the recomputation, the outputs with every handle's set-position line,
// the canvas cleared and the figure drawn), timed inside the page over 200 moves. Half the
// handles are points of two variables, half are points on segments between fixed ends. The
// page driver runs once; the time per move is the counter (goal: under 16 ms, one frame at
// 60 Hz). Built by CI, not run: it needs node and chromium.
#include "OutputBenchmark.h"
#include "PageTiming.h"
#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletGeometryLine.h"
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

constexpr int kPairs = 25;
constexpr int kMoves = 200;

std::string FiftyHandlePage()
{
    AppletModel model;
    for (int i = 0; i < kPairs; ++i)
    {
        const std::wstring k = std::to_wstring(i);
        const SymScalar x = Var((L"x" + k).c_str(), i), y = Var((L"y" + k).c_str(), 1), t = Var((L"t" + k).c_str(), 0.5);
        auto* free = new SymScalarAppletGeometryPoint(x, y);
        auto* start = new SymScalarAppletGeometryPoint(SymScalar(i), SymScalar(-2));
        auto* end = new SymScalarAppletGeometryPoint(SymScalar(i + 1), SymScalar(-4));
        auto* along = new SymScalarAppletGeometryPoint(SymScalar(i) + t, SymScalar(-2) - SymScalar(2) * t);
        auto* segment = new SymScalarAppletGeometryLineSegment(start, end);
        for (AppletGeometryObject* object : {static_cast<AppletGeometryObject*>(free), static_cast<AppletGeometryObject*>(start),
                                             static_cast<AppletGeometryObject*>(end), static_cast<AppletGeometryObject*>(along),
                                             static_cast<AppletGeometryObject*>(segment)})
        {
            model.objects.Add(object);
            model.drawList.push_back(object);
        }
        model.AddDragHandleInput(SymVector(x, y), KRReal(3.0), nullptr);
        model.AddDraggablePointInput(t, KRReal(0.0), KRReal(1.0), KRReal(0.5), KRReal(3.0), along, segment, nullptr);
    }
    model.canvasWidth = 600;
    model.canvasHeight = 400;
    return ExportedPage(model);
}

void DragMove(benchmark::State& state)
{
    // The second handle (a point on a segment) taken, then moved back and forth.
    TimeInPage(state, FiftyHandlePage(),
               "var r = commonGlobal.canvas.getBoundingClientRect(); var t0 = performance.now(); for (var i = 0; i < " +
                   std::to_string(kMoves) +
                   "; i++) { commonGlobal.currentDraggable = 1; onMouseMoveCanvas({ clientX: r.left + 20 + i % 40, "
                   "clientY: r.top + 300 - i % 30 }); } (performance.now() - t0) / " + std::to_string(kMoves),
               "ms_per_move");
}
} // namespace

BENCHMARK(DragMove)->Name("handles_50/chromium_drag_move")->Iterations(1)->Unit(benchmark::kMillisecond);

OUTPUT_BENCHMARK_MAIN()
