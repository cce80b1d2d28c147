// Speed of one graph rewriting attempt on a stalled graph of about 2,000 edges: the symbolic
// replacer tries its eight rules on every pending edge. The graph is made of small groups of
// three points on a line with distances between them, where the three-points rule matches
// but never rewrites (the outer points are joined already, or the middle point stays
// unbuildable), so every attempt runs the matcher, the conditions and often the end tests.
// The goal is under 20 ms per attempt: matching stays beside the edge tried.

#include "engine/core/SymScalar.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicEdgeReplacer.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 334;

template <class T> T* Add(constraint_engine& engine, T* object)
{
    engine.add(object);
    return object;
}

SymDistance* Distance(constraint_engine& engine, gobject* a, gobject* b, double value)
{
    return Add(engine, new SymDistance(a, b, SymScalar(value), true));
}

// Groups of six edges each: a line, three points on it (three incidences) and three
// distances; even groups join the outer points, odd ones tie the middle point to a fixed
// point instead.
void BuildStalledGraph(constraint_engine& engine)
{
    DeterministicNumbers numbers;
    for (int g = 0; g < kGroups; ++g)
    {
        const double y = 10.0 * g;
        const double step = numbers.Next(1.0, 3.0);
        auto* line = Add(engine, new gline(s_line(0.0, 1.0, -y)));
        gpoint* points[3];
        for (int k = 0; k < 3; ++k)
        {
            points[k] = Add(engine, new gpoint(s_point(step * k, y)));
            Add(engine, new gincidence(points[k], line));
        }
        Distance(engine, points[0], points[1], step);
        Distance(engine, points[1], points[2], step);
        if (g % 2 == 0)
        {
            Distance(engine, points[0], points[2], 2.0 * step);
        }
        else
        {
            auto* anchor = Add(engine, new gpoint(s_point(step, y + 5.0)));
            anchor->anchor_flags = anchor_flag::Fixed;
            Distance(engine, points[1], anchor, 5.0);
        }
    }
}

int EdgeCount(const constraint_engine& engine)
{
    int count = 0;
    gob_list_iterator walk(engine.objects);
    while (gobject* object = walk.next())
        count += object->is_edge();
    return count;
}

void BM_RewriteAttemptOnStalledGraph(benchmark::State& state)
{
    constraint_engine engine;
    BuildStalledGraph(engine);
    engine.reset_planning(true);
    SymbolicEdgeReplacer replacer;
    bool rewrote = false;
    for (auto _ : state)
    {
        rewrote = replacer.replace(engine);
        benchmark::DoNotOptimize(rewrote);
    }
    state.counters["edges"] = EdgeCount(engine);
    state.counters["rewrote"] = rewrote;
}
BENCHMARK(BM_RewriteAttemptOnStalledGraph)->Unit(benchmark::kMillisecond);

// The same graph with one circle at the end whose centre-to-rim distance the radius rule
// replaces: the attempt walks the whole graph, rewrites, and the planning reset removes the
// rewrite again (the reset is timed too).
void BM_RewriteFoundLastAndReset(benchmark::State& state)
{
    constraint_engine engine;
    BuildStalledGraph(engine);
    auto* centre = Add(engine, new gpoint(s_point(0.0, -20.0)));
    auto* rim = Add(engine, new gpoint(s_point(2.0, -20.0)));
    Add(engine, new gcircle(centre, rim));
    Distance(engine, centre, rim, 2.0);
    engine.reset_planning(true);
    SymbolicEdgeReplacer replacer;
    bool rewrote = false;
    for (auto _ : state)
    {
        rewrote = replacer.replace(engine);
        engine.reset_planning(true);
        benchmark::DoNotOptimize(rewrote);
    }
    state.counters["edges"] = EdgeCount(engine);
    state.counters["rewrote"] = rewrote;
}
BENCHMARK(BM_RewriteFoundLastAndReset)->Unit(benchmark::kMillisecond);

} // namespace
