// Speed of the symbolic construction finders when the planner only asks (create false), on
// the hundred-object figure (40 points, 30 segments, 30 circles about a centre point through
// a rim point) held by its distances, angles and incidences, with the facade's symbolic
// twins. Every object is asked in turn, so one benchmark iteration is one finder call;
// 10^5 calls are timed. Goal: under 100 ns a call and no allocation (the "allocations"
// counter counts every operator new of the timed loop). For reference the same figure of
// the plain graph classes is asked the numeric finders, which walk the incidence list with
// its own cursor.

#include "HundredObjectFigure.h"

#include "engine/Engine.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/CountingAllocations.h"

#include <benchmark/benchmark.h>
// The library's header uses memset without including its header.
#include <cstring>
#include <slvs.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

using counting_allocations::allocations;

namespace {

constexpr int kCalls = 100000;

// The figure with the symbolic twins (symbolic true) or the plain graph classes.
struct FinderFigure
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};
    constraint_engine engine;
    std::vector<gobject*> objects;

    explicit FinderFigure(bool symbolic)
    {
        StartEngine();
        std::vector<gobject*> points;
        for (int k = 0; k < shape::Points; ++k)
        {
            const s_point p = shape::Start(k);
            gobject* point = symbolic ? static_cast<gobject*>(new SymGPoint(
                                            &algorithms, SymPoint(SymScalar(p.x.value), SymScalar(p.y.value))))
                                      : new gpoint(p);
            point->anchor_flags = 0;
            points.push_back(Add(point));
        }
        std::vector<gobject*> segments;
        for (int k = 0; k < shape::Segments; ++k)
        {
            gobject* a = points[k];
            gobject* b = points[k + 1];
            segments.push_back(Add(symbolic ? static_cast<gobject*>(new SymGSegment(&algorithms, a, b))
                                            : new gsegment(a, b)));
        }
        for (int k = 0; k < shape::Circles; ++k)
        {
            gobject* c = points[shape::CircleCentre(k)];
            gobject* rim = points[shape::CircleRim(k)];
            Add(symbolic ? static_cast<gobject*>(new SymGCircle(&algorithms, c, rim)) : new gcircle(c, rim));
        }
        for (int k = 0; k < shape::Distances; ++k)
            engine.add(new gdistance(points[2 * k], points[(2 * k + 3) % shape::Points],
                                     KRReal(shape::DistanceValue)));
        for (int k = 0; k < shape::Segments; ++k)
            if (shape::AngleAt(k))
                engine.add(new gangle(segments[k], segments[k + 1], KRReal(1.0)));
        for (int k = 0; k < shape::Incidences; ++k)
            engine.add(new gincidence(points[30 + k], segments[shape::IncidentSegment(k)]));
        for (gobject* o : objects)
            o->recount_constraints();
    }
    ~FinderFigure() { context.SetEngine(nullptr); }

    gobject* Add(gobject* object)
    {
        engine.add(object);
        objects.push_back(object);
        return object;
    }
};

void AskFinders(benchmark::State& state, bool symbolic)
{
    FinderFigure figure(symbolic);
    const std::size_t n = figure.objects.size();
    std::size_t next = 0;
    long found = 0;
    const long before = allocations.load();
    for (auto _ : state)
    {
        construction* step = nullptr;
        found += figure.objects[next]->find_construction(step, false) ? 1 : 0;
        benchmark::DoNotOptimize(step);
        next = next + 1 == n ? 0 : next + 1;
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.counters["answered_true"] = static_cast<double>(found);
    state.counters["objects"] = static_cast<double>(n);
}

void BM_SymbolicFinders(benchmark::State& state) { AskFinders(state, true); }
void BM_NumericFinders(benchmark::State& state) { AskFinders(state, false); }

} // namespace

BENCHMARK(BM_SymbolicFinders)->Iterations(kCalls)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_NumericFinders)->Iterations(kCalls)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
