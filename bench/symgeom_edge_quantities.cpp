// The constraint edges' side of the variable engine.
//
// BM_DragStep: a dragged point with 200 incident distance constraints, each valued by a
// variable of its own (so each has an expression vertex). One drag step moves the point and,
// as the facade does for a changed object, requeues then pushes every incident edge. Goal:
// under 0.2 ms per step. BM_PushOnly leaves the requeues out: the difference is the variable
// engine's MoveToEnd, which walks and searches its whole object list once per requeue.
//
// BM_AttachConstants: 1,000 distance constraints with constant values attached to a variable
// engine. Goal: no expression vertex is created and no value node is copied; the counters
// report the vertices made, the value nodes replaced and the heap allocations per edge.

#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/CountingAllocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Heap allocations while counting is on (this executable's operator new).
using counting_allocations::allocations;
using counting_allocations::counting;

constexpr int kIncident = 200;
constexpr int kConstants = 1000;

struct DraggedPoint
{
    gob_list figure;
    VariableEngine engine;
    gpoint* dragged = nullptr;
    std::vector<SymDistance*> edges;

    DraggedPoint()
    {
        StartEngine();
        dragged = new gpoint(s_point(0.0, 0.0));
        figure.append(dragged);
        for (int i = 0; i < kIncident; ++i)
        {
            const double angle = 2.0 * 3.141592653589793 * i / kIncident;
            auto* far = new gpoint(s_point(10.0 * std::cos(angle), 10.0 * std::sin(angle)));
            figure.append(far);
            auto* e = new SymDistance(dragged, far, SymScalar(L"d" + std::to_wstring(i), KRReal(10.0), false), true);
            e->attach_to_ends();
            figure.append(e);
            edges.push_back(e);
        }
        for (SymDistance* e : edges)
            e->AttachSymbolic(engine);
    }
};

// One drag step: the point moves, then every incident edge is (requeued and) pushed.
void Step(DraggedPoint& figure, int step, bool requeue)
{
    figure.dragged->set_center(s_point(0.01 * (step % 100), 0.0));
    for (SymDistance* e : figure.edges)
    {
        if (requeue)
            e->RequeueSymbolic(figure.engine);
        e->PushSymbolic(figure.engine);
    }
}

void BM_DragStep(benchmark::State& state)
{
    DraggedPoint figure;
    int step = 0;
    for (auto _ : state)
        Step(figure, ++step, true);
    state.counters["edges"] = kIncident;
    state.counters["engine_objects"] = figure.engine.objects.Count();
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// The pushes alone, to show the share of the requeues (the variable engine's MoveToEnd).
void BM_PushOnly(benchmark::State& state)
{
    DraggedPoint figure;
    int step = 0;
    for (auto _ : state)
        Step(figure, ++step, false);
}
BENCHMARK(BM_PushOnly)->Unit(benchmark::kMillisecond);

void BM_AttachConstants(benchmark::State& state)
{
    StartEngine();
    gob_list figure;
    std::vector<gpoint*> points;
    for (int i = 0; i <= kConstants; ++i)
    {
        points.push_back(new gpoint(s_point(i, 0.0)));
        figure.append(points.back());
    }
    std::vector<SymDistance*> edges;
    std::vector<const RValue*> nodes;
    for (int i = 0; i < kConstants; ++i)
    {
        const SymScalar value = i % 2 ? SymScalar(i + 1) : SymScalar(KRReal(0.5 * i + 1.0));
        auto* e = new SymDistance(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i) + 1], value,
                                  true);
        figure.append(e);
        edges.push_back(e);
        nodes.push_back(e->GetValueRef().Node());
    }
    long long vertices = 0;
    long long replaced = 0;
    long long allocated = 0;
    for (auto _ : state)
    {
        VariableEngine engine;
        allocations = 0;
        counting = true;
        for (SymDistance* e : edges)
            e->AttachSymbolic(engine);
        counting = false;
        allocated = allocations.load();
        vertices = engine.objects.Count();
        replaced = 0;
        for (std::size_t i = 0; i < edges.size(); ++i)
            replaced += edges[i]->GetValueRef().Node() != nodes[i] ? 1 : 0;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["edges"] = kConstants;
    state.counters["vertices_made"] = static_cast<double>(vertices);
    state.counters["nodes_replaced"] = static_cast<double>(replaced);
    state.counters["allocations_per_edge"] = static_cast<double>(allocated) / kConstants;
}
BENCHMARK(BM_AttachConstants)->Unit(benchmark::kMicrosecond);

} // namespace
