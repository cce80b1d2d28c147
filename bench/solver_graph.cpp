// Speed of the constraint graph's bookkeeping: building a graph of 10^4 objects and 2 * 10^4
// edges (every edge entering the incidence lists of its ends by sorted insertion, every
// list element a counted reference) and walking it the way the planner does, incidence
// list by incidence list, skipping deleted and known edges.

#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kEdges = 20000;

// The engine's object list holds every object; edges of five categories join random pairs.
std::unique_ptr<gob_list> BuildGraph()
{
    auto objects = std::make_unique<gob_list>();
    std::vector<gbasic_geomobj*> vertices;
    vertices.reserve(kObjects);
    for (int k = 0; k < kObjects; ++k)
    {
        auto* v = new gbasic_geomobj();
        v->set_point(s_point(k % 100, k / 100));
        objects->append(v);
        vertices.push_back(v);
    }
    DeterministicNumbers random;
    for (int k = 0; k < kEdges; ++k)
    {
        gobject* a = vertices[random.NextIndex(kObjects)];
        gobject* b = vertices[random.NextIndex(kObjects)];
        edge* e = nullptr;
        switch (k % 5)
        {
        case 0: e = new gdistance(a, b, 1.0); break;
        case 1: e = new gincidence(a, b); break;
        case 2: e = new gangle(a, b, 0.5, 1, -1); break;
        case 3: e = new gradius(a, 2.0); break;
        default: e = new gcoordinates(a, 1.0, 2.0); break;
        }
        objects->append(e);
        e->attach_to_ends();
    }
    return objects;
}

void BM_BuildAndFreeGraph(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<gob_list> graph = BuildGraph();
        // Detach the edges so that the lists release every reference when the graph goes.
        graph->detach_all();
        benchmark::DoNotOptimize(graph.get());
    }
    state.SetItemsProcessed(state.iterations() * (kObjects + kEdges));
}
BENCHMARK(BM_BuildAndFreeGraph)->Unit(benchmark::kMillisecond);

// Every vertex's open incident edges through the list's own cursor, and their other ends.
void BM_WalkIncidenceLists(benchmark::State& state)
{
    std::unique_ptr<gob_list> graph = BuildGraph();
    std::vector<gobject*> vertices;
    gob_list_iterator collect(*graph);
    while (gobject* object = collect.next())
        if (!object->is_edge())
            vertices.push_back(object);
    for (auto _ : state)
    {
        std::int64_t dof = 0;
        for (gobject* v : vertices)
            for (edge* e = v->first_open_edge(); e; e = v->next_open_edge())
                dof += e->dof() + (e->other_end(v) != nullptr);
        benchmark::DoNotOptimize(dof);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kEdges);
    graph->detach_all();
}
BENCHMARK(BM_WalkIncidenceLists)->Unit(benchmark::kMicrosecond);

// The planner's reset: every object recounts its constraints over its own iterator.
void BM_ResetPlanning(benchmark::State& state)
{
    std::unique_ptr<gob_list> graph = BuildGraph();
    for (auto _ : state)
    {
        gob_list_iterator walk(*graph);
        while (gobject* object = walk.next())
            object->reset_planning();
    }
    state.SetItemsProcessed(state.iterations() * (kObjects + kEdges));
    graph->detach_all();
}
BENCHMARK(BM_ResetPlanning)->Unit(benchmark::kMicrosecond);

// Deleting a tenth of the vertices with their edges: mark, spread, apply, purge.
void BM_DeleteAndPurge(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<gob_list> graph = BuildGraph();
        int k = 0;
        gob_list_iterator walk(*graph);
        while (gobject* object = walk.next())
            if (!object->is_edge() && k++ % 10 == 0)
                object->set_plan_flag(plan_flag::Marked, true);
        state.ResumeTiming();
        while (graph->any_spread_deletion())
        {
        }
        graph->apply_deletion();
        graph->purge(nullptr);
        state.PauseTiming();
        graph->detach_all();
        graph.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAndPurge)->Unit(benchmark::kMillisecond);

} // namespace
