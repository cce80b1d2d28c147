// Speed of the facade's measurements on figures resolved symbolically.
//
// 1. A figure of 50 objects (20 points, 16 segments, 6 circles about points through points, 4
//    distance and 4 angle constraints) is resolved through the facade, then one distance
//    (between two points far apart in the plan) and one angle (between the first and the last
//    segment) are measured, finished as a caller receives them. Goal: under 50 ms for the
//    three together. The node counts of the two finished results are reported.
// 2. One angle measurement of the hundred-object figure (HundredObjectFigure.h, its circles as
//    symbolic twins): each call builds the temporary angle engine over the whole graph.

#include "HundredObjectFigure.h"

#include "engine/Engine.h"
#include "engine/core/SymAngleValue.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymEdges.h"

#include <benchmark/benchmark.h>
// The shared figure's header also describes it to the reference solver library, whose header
// uses memset without including its header.
#include <cstring>
#include <slvs.h>

#include <vector>

namespace
{

// Circles and constraints enter the facade's graph as its adders' objects do.
void Add(Corvane& facade, gobject* object)
{
    if (facade.Solver().add(object))
        object->AttachSymbolic(facade.Variables());
}

struct FiftyObjectFigure
{
    Corvane facade;
    std::vector<KRGObject> points;
    std::vector<KRGObject> segments;

    FiftyObjectFigure()
    {
        for (int k = 0; k < 20; ++k)
            points.push_back(
                facade.AddPoint(SymScalar(k % 5 * 3.0 + 0.5 * (k % 2)), SymScalar(k / 5 * 2.5 + 0.3 * (k % 3)), true));
        for (int k = 0; k < 16; ++k)
            segments.push_back(facade.AddSegment(points[k], points[k + 1], true));
        for (int k = 0; k < 6; ++k)
            Add(facade, new SymGCircle(facade.Algorithms(), points[3 * k].Get(), points[3 * k + 2].Get()));
        for (int k = 0; k < 4; ++k)
            Add(facade, new SymDistance(points[4 * k + 1].Get(), points[4 * k + 3].Get(), SymScalar(2.0), true));
        for (int k = 0; k < 4; ++k)
        {
            const KRReal turn = angle_between(segments[4 * k]->line(), segments[4 * k + 1]->line());
            Add(facade, new SymAngle(segments[4 * k].Get(), segments[4 * k + 1].Get(),
                                     SymAngleValue(SymScalar(turn), false, false)));
        }
    }
};

void BM_ResolveAndMeasureFiftyObjects(benchmark::State& state)
{
    StartEngine();
    FiftyObjectFigure figure;
    int unsolved = 0;
    int distanceNodes = 0;
    int angleNodes = 0;
    for (auto _ : state)
    {
        unsolved += figure.facade.ResolveConstraints();
        const SymScalar d = figure.facade.MeasureDistance(figure.points.front(), figure.points.back());
        const SymScalar a = figure.facade.MeasureAngle(figure.segments.front(), figure.segments.back(), 1, -1);
        distanceNodes = d.NodeCount();
        angleNodes = a.NodeCount();
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(a);
    }
    state.counters["unsolved"] = unsolved;
    state.counters["distance_nodes"] = distanceNodes;
    state.counters["angle_nodes"] = angleNodes;
    state.counters["steps"] = figure.facade.Solver().plan_->Count();
}
BENCHMARK(BM_ResolveAndMeasureFiftyObjects)->Unit(benchmark::kMillisecond);

struct HundredObjectFacade
{
    Corvane facade;
    std::vector<KRGObject> points;
    std::vector<KRGObject> segments;

    HundredObjectFacade()
    {
        for (int k = 0; k < shape::Points; ++k)
        {
            const s_point p = shape::Start(k);
            points.push_back(facade.AddPoint(SymScalar(p.x), SymScalar(p.y), true));
        }
        for (int k = 0; k < shape::Segments; ++k)
            segments.push_back(facade.AddSegment(points[k], points[k + 1], true));
        for (int k = 0; k < shape::Circles; ++k)
            Add(facade, new SymGCircle(facade.Algorithms(), points[shape::CircleCentre(k)].Get(),
                               points[shape::CircleRim(k)].Get()));
        for (int k = 0; k < shape::Distances; ++k)
            Add(facade, new SymDistance(points[2 * k].Get(), points[2 * k + 1].Get(), SymScalar(shape::DistanceValue),
                                        true));
        for (int k = 0; k < shape::Segments; ++k)
            if (shape::AngleAt(k))
                Add(facade, new SymAngle(segments[k].Get(), segments[k + 1].Get(),
                                         SymAngleValue(SymScalar(1.0), false, false)));
        for (int k = 0; k < shape::Incidences; ++k)
            Add(facade, new SymIncidence(points[30 + k].Get(), segments[shape::IncidentSegment(k)].Get()));
        facade.ResolveConstraints();
    }
};

void BM_AngleMeasurementHundredObjects(benchmark::State& state)
{
    StartEngine();
    HundredObjectFacade figure;
    int nodes = 0;
    for (auto _ : state)
    {
        const SymScalar a = figure.facade.MeasureAngle(figure.segments.front(), figure.segments.back(), 1, 1);
        nodes = a.NodeCount();
        benchmark::DoNotOptimize(a);
    }
    state.counters["angle_nodes"] = nodes;
    state.counters["objects"] = figure.facade.Solver().objects.Count();
}
BENCHMARK(BM_AngleMeasurementHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace
