// One step of scaling the geometry in a drawing view over a 1280 x 1024 canvas: the command's
// edit bracket, the model stage scaled about the window centre, the walk that keeps every
// attached item's offset on the screen, and the canvas painted again. The figure: 300 points
// with their labels, 250 segments between neighbours and 150 distance constraints along them,
// 1,000 items. Goal: a step under 16.7 ms (60 Hz), so that holding the key scales smoothly.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/Engine.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
using view_benchmark::kHeight;
using view_benchmark::kWidth;

struct Scene : view_benchmark::ViewScene
{
    // The first paint sets the transform up.
    Scene() : ViewScene(false)
    {
        if (!view)
            return;
        AddRowFigure(300, 20, 250, 150);
        Paint();
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

// Up and down by turns, so the scale stays where it is.
void ScaleGeometryStep(benchmark::State& state)
{
    Scene* ready = view_benchmark::ReadyScene<Scene>(state);
    if (!ready)
        return;
    Scene& scene = *ready;
    bool up = true;
    for (auto _ : state)
    {
        scene.view->ScaleGeometry(up);
        scene.Paint();
        up = !up;
    }
    state.counters["items"] = static_cast<double>(scene.document->GetItemSet()->GetCount());
}
BENCHMARK(ScaleGeometryStep)->Unit(benchmark::kMillisecond);

// The step without its paint: the bracket, the transform and the attached items' walk.
void ScaleGeometryWithoutPaint(benchmark::State& state)
{
    Scene* ready = view_benchmark::ReadyScene<Scene>(state);
    if (!ready)
        return;
    Scene& scene = *ready;
    bool up = true;
    for (auto _ : state)
    {
        scene.view->ScaleGeometry(up);
        up = !up;
    }
}
BENCHMARK(ScaleGeometryWithoutPaint)->Unit(benchmark::kMillisecond);

BENCHMARK(view_benchmark::RepaintOnly<Scene>)->Name("RepaintOnly")->Unit(benchmark::kMillisecond);

// A zoom step and its paint, for comparison: no edit, no walk.
void ZoomStep(benchmark::State& state)
{
    Scene* ready = view_benchmark::ReadyScene<Scene>(state);
    if (!ready)
        return;
    Scene& scene = *ready;
    bool in = true;
    for (auto _ : state)
    {
        if (in)
            scene.view->ZoomIn();
        else
            scene.view->ZoomOut();
        scene.Paint();
        in = !in;
    }
}
BENCHMARK(ZoomStep)->Unit(benchmark::kMillisecond);
} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double step = reporter.Time("ScaleGeometryStep");
        if (step > 0)
            std::printf("%d items on a %d x %d canvas: a scale step %.2f ms (goal 16.7 ms)\n",
                        static_cast<int>(TheScene().document->GetItemSet()->GetCount()), kWidth, kHeight, step);
    });
}
