// The facade's transformations under load.
//
// Images: a rotation about a point makes the images of a marked selection of 100 objects (60
// points and 40 segments between them) through Corvane::TransformMarkedObjects; the goal is
// under 20 ms. The resolve that then computes the images is timed beside it.
//
// Centre drag: the centre of a rotation by a variable angle is dragged frame by frame; each
// frame's resolve places the centre, rebuilds the rotation's map from it and names the map's
// entries, then maps 20 image points. The counters give the node count of the twelve map
// entries the plan left (named: one leaf each, whatever the centre's expression) against the
// same map rebuilt without names.

#include "engine/Engine.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/facade/TransformedObjectCreationHandler.h"
#include "engine/geometry/SymTransform.h"
#include "engine/symgeom/SymTransformations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

class CountingImages : public TransformedObjectCreationHandler
{
public:
    void created(const KRGObject&, const KRGObject&) override { ++count; }
    int count = 0;
};

int MapNodes(const SymTransform& map)
{
    int nodes = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            nodes += map.Forward(row, column).NodeCount() + map.InverseEntry(row, column).NodeCount();
    return nodes;
}

struct SelectionFigure
{
    Corvane facade;
    KRGObject rotation;

    SelectionFigure()
    {
        const KRGObject centre = facade.AddPoint(SymScalar(1.0), SymScalar(-2.0), false);
        rotation = facade.AddRotation(centre, SymScalar(std::wstring(L"t"), KRReal(0.7), false));
        std::vector<KRGObject> points;
        for (int k = 0; k < 60; ++k)
            points.push_back(facade.AddPoint(SymScalar(k % 10 * 1.5), SymScalar(k / 10 * 2.0 + k % 3 * 0.25), true));
        std::vector<KRGObject> segments;
        for (int k = 0; k < 40; ++k)
            segments.push_back(facade.AddSegment(points[k], points[k + 1], true));
        facade.ResolveConstraints();
        facade.ClearMarks();
        for (const KRGObject& object : points)
            Corvane::MarkObject(object);
        for (const KRGObject& object : segments)
            Corvane::MarkObject(object);
    }
};

void BM_ImagesOfAHundredObjectSelection(benchmark::State& state)
{
    const bool resolve = state.range(0) != 0;
    int images = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto figure = std::make_unique<SelectionFigure>();
        CountingImages handler;
        state.ResumeTiming();
        figure->facade.TransformMarkedObjects(figure->rotation, handler);
        if (resolve)
            figure->facade.ResolveConstraints();
        state.PauseTiming();
        images = handler.count;
        figure.reset();
        state.ResumeTiming();
    }
    state.counters["images"] = images;
}
BENCHMARK(BM_ImagesOfAHundredObjectSelection)
    ->ArgName("then_resolve")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

struct CentreDragFigure
{
    Corvane facade;
    KRGObject centre;
    KRGObject rotation;
    s_point start;

    CentreDragFigure()
    {
        centre = facade.AddPoint(SymScalar(1.0), SymScalar(1.0), true);
        rotation = facade.AddRotation(centre, SymScalar(std::wstring(L"t"), KRReal(0.7), false));
        facade.ClearMarks();
        for (int k = 0; k < 20; ++k)
            Corvane::MarkObject(facade.AddPoint(SymScalar(k * 0.5), SymScalar(3.0 - k % 4), true));
        CountingImages handler;
        facade.TransformMarkedObjects(rotation, handler);
        facade.ResolveConstraints();
        start = centre->point();
    }

    int Frame(long frame)
    {
        const double phase = 0.05 * static_cast<double>(frame % 200);
        const s_point target(start.x.value + std::cos(phase), start.y.value + std::sin(phase));
        centre->drag_to(target - centre->point());
        facade.Solver().MoveToEnd(centre.Get());
        return facade.ResolveConstraints();
    }
};

void BM_RotationCentreDrag(benchmark::State& state)
{
    CentreDragFigure figure;
    long frame = 0;
    long unsolved = 0;
    for (auto _ : state)
        unsolved += figure.Frame(++frame);
    auto& rotation = dynamic_cast<SymGRotation&>(*figure.rotation);
    state.counters["map_nodes_named"] = MapNodes(rotation.GetTransform());
    state.counters["map_nodes_unnamed"] =
        MapNodes(MakeRotationTransform(rotation.GetValue(), rotation.GetCenter()));
    state.counters["unsolved_frames"] = static_cast<double>(unsolved);
}
BENCHMARK(BM_RotationCentreDrag)->Unit(benchmark::kMicrosecond);

// The map rebuilt alone, as a drag's centre step does it: centre in, map rebuilt, entries
// named by the facade's context.
void BM_RebuildTransform(benchmark::State& state)
{
    CentreDragFigure figure;
    auto& rotation = dynamic_cast<SymGRotation&>(*figure.rotation);
    const SymPoint centre = rotation.GetCenter();
    for (auto _ : state)
    {
        rotation.SetCenter(centre);
        rotation.RebuildTransform();
        SymTransform map = rotation.GetTransform();
        benchmark::DoNotOptimize(map);
    }
    state.counters["map_nodes_unnamed"] = MapNodes(rotation.GetTransform());
}
BENCHMARK(BM_RebuildTransform)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    StartEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
