// Speed of the symbolic context's lookups of known relations in a figure of 100 free points
// (the facade's symbolic points, laid out as the hundred-object figure lays out its points)
// held by 200 distance constraints (each point to the next and to the third after it), with
// every point placed by the context as a resolve places free points (a distance and a
// direction from the origin point). Each lookup builds its probe and walks the incidence
// list of its first object and the relations, as a construction step's lookup does.
//
// The queries cycle over 100 pairs (argument 0; arguments 1 to 3 time each kind alone): a
// third joined by a constraint, a third related through the origin point, a third neither (FindDistance fails there, DistanceBetween names a new
// distance, FindAnyDirection falls through to its chord and centre searches, whose equal
// distances are evaluated differences). Goal: under 2 µs per lookup. Against it, one resolve
// of a figure of 30 free points (a plan of 30 symbolic steps) is timed, so that a lookup's
// share of a step can be read off: share = lookup time / (plan time / 30).

#include "HundredObjectFigure.h"

#include "engine/Engine.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>
// The library's header uses memset without including its header.
#include <cstring>
#include <slvs.h>

#include <utility>
#include <vector>

namespace
{
constexpr int kPoints = 100;
constexpr int kQueries = 100;

struct LookupFigure
{
    Corvane facade;
    std::vector<KRGObject> points;
    std::vector<std::pair<KRGObject, KRGObject>> queries;
    int constraints = 0;

    LookupFigure()
    {
        StartEngine();
        for (int k = 0; k < kPoints; ++k)
        {
            const s_point p = shape::Start(k);
            points.push_back(facade.AddPoint(SymScalar(p.x), SymScalar(p.y), true));
        }
        constraint_engine& solver = facade.Solver();
        for (int k = 0; k < kPoints; ++k)
            for (int step : {1, 3})
            {
                gobject* a = points[k].Get();
                gobject* b = points[(k + step) % kPoints].Get();
                const KRReal d = distance(a->point(), b->point());
                constraints += solver.add(new SymDistance(a, b, SymScalar(d), true)) ? 1 : 0;
            }
        SymbolicContext& context = facade.Context();
        for (const KRGObject& p : points)
            context.AssignPointVariables(p);
        for (int i = 0; i < kQueries; ++i)
        {
            const int k = (i * 37) % kPoints;
            switch (i % 3)
            {
            case 0: // a constraint of the figure
                queries.emplace_back(points[(k + 1) % kPoints], points[k]);
                break;
            case 1: // a relation through the origin point
                queries.emplace_back(points[k == 0 ? 1 : k], points[0]);
                break;
            default: // neither
                queries.emplace_back(points[k], points[(k + 5) % kPoints]);
                break;
            }
        }
    }
};

// Runs the lookup over the figure's queries; `lookup` answers whether it found a known value.
template <class Lookup>
void TimeLookups(benchmark::State& state, Lookup lookup)
{
    LookupFigure figure;
    SymbolicContext& context = figure.facade.Context();
    // Argument 0 runs every query; 1, 2 and 3 only the constraints, the relations, the
    // unknowns.
    std::vector<std::pair<KRGObject, KRGObject>> queries;
    for (int i = 0; i < kQueries; ++i)
        if (state.range(0) == 0 || i % 3 == state.range(0) - 1)
            queries.push_back(figure.queries[i]);
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const auto& [a, b] : queries)
            hits += lookup(context, a, b) ? 1 : 0;
    }
    state.counters["per_lookup"] = benchmark::Counter(static_cast<double>(queries.size()),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    state.counters["found"] = hits;
    state.counters["constraints"] = figure.constraints;
    state.counters["relations"] = static_cast<double>(context.Relations().size());
}

void BM_FindDistance(benchmark::State& state)
{
    TimeLookups(state, [](SymbolicContext& context, const KRGObject& a, const KRGObject& b) {
        SymScalar value;
        const bool found = context.FindDistance(a.Get(), b.Get(), value);
        benchmark::DoNotOptimize(value);
        return found;
    });
}
BENCHMARK(BM_FindDistance)->Name("ContextLookup/FindDistance")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Where nothing is known, a new distance is named each time (the objects' symbolic values are
// not marked computed, so nothing is recorded).
void BM_DistanceBetween(benchmark::State& state)
{
    TimeLookups(state, [](SymbolicContext& context, const KRGObject& a, const KRGObject& b) {
        bool found = false;
        benchmark::DoNotOptimize(context.DistanceBetween(a.Get(), b.Get(), found));
        return found;
    });
}
BENCHMARK(BM_DistanceBetween)->Name("ContextLookup/DistanceBetween")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FindAnyDirection(benchmark::State& state)
{
    TimeLookups(state, [](SymbolicContext& context, const KRGObject& a, const KRGObject& b) {
        SymScalar angle;
        const bool found = context.FindAnyDirection(a, b, angle);
        benchmark::DoNotOptimize(angle);
        return found;
    });
}
BENCHMARK(BM_FindAnyDirection)->Name("ContextLookup/FindAnyDirection")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The execution of a 30-step symbolic plan: the resolve of 30 free points, each placed by its
// null step.
void BM_ThirtyStepPlan(benchmark::State& state)
{
    StartEngine();
    Corvane facade;
    for (int k = 0; k < 30; ++k)
    {
        const s_point p = shape::Start(k);
        facade.AddPoint(SymScalar(p.x), SymScalar(p.y), true);
    }
    facade.ResolveConstraints();
    for (auto _ : state)
        benchmark::DoNotOptimize(facade.ResolveConstraints());
    state.counters["steps"] = facade.Solver().plan_->Count();
    state.counters["relations"] = static_cast<double>(facade.Context().Relations().size());
}
BENCHMARK(BM_ThirtyStepPlan)->Name("ContextLookup/ThirtyStepPlanExecution")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
