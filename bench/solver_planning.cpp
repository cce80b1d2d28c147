// Speed of the constraint engine's planner on a figure of 1,000 objects and 2,000
// constraints: planning by elimination (each object built from two or three earlier ones),
// executing the plan, and planning again after a drag is prepared. The steps only record
// that they ran, so the figures measure the planner's own bookkeeping.

#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 1000;

class CountingStep : public construction
{
public:
    CountingStep(gobject* target, long* runs) : target_(target), runs_(runs) {}
    void compute() override { ++*runs_; }
    KRGObject target() const override { return target_; }

private:
    KRGObject target_;
    long* runs_;
};

// Buildable while at most three constraint degrees of freedom rest on it.
class BenchVertex : public gbasic_geomobj
{
public:
    explicit BenchVertex(long* runs) : runs_(runs) {}
    int type_code() const override { return graph_type::gpoint; }
    int ce_type() const override { return engine_category::Point; }
    bool find_construction(construction*& step, bool create) override
    {
        step = nullptr;
        if (constraint_count > 3)
            return false;
        if (create)
            step = new CountingStep(this, runs_);
        return true;
    }

private:
    long* runs_;
};

class BenchEdge : public edge
{
public:
    BenchEdge(gobject* a, gobject* b) : edge(a, b) {}
    int ce_type() const override { return engine_category::Distance; }
};

// Object k is joined to k - 1 and to one more earlier object (two more for k = 3 to 5):
// 1,000 objects and 2,000 edges, all plannable.
std::vector<gobject*> BuildFigure(constraint_engine& engine, long* runs)
{
    std::vector<gobject*> vertices;
    for (int k = 0; k < kObjects; ++k)
    {
        auto* v = new BenchVertex(runs);
        v->set_point(s_point(k, k % 7));
        engine.insert(v);
        vertices.push_back(v);
    }
    DeterministicNumbers indices;
    for (int k = 1; k < kObjects; ++k)
    {
        engine.insert(new BenchEdge(vertices[k], vertices[k - 1]));
        if (k >= 3 && k <= 5)
        {
            engine.insert(new BenchEdge(vertices[k], vertices[0]));
            engine.insert(new BenchEdge(vertices[k], vertices[1]));
        }
        else if (k >= 2)
        {
            engine.insert(new BenchEdge(vertices[k], vertices[indices.NextIndex(k - 1)]));
        }
    }
    return vertices;
}

void BM_PlanFigure(benchmark::State& state)
{
    long runs = 0;
    constraint_engine engine;
    BuildFigure(engine, &runs);
    for (auto _ : state)
    {
        const int unsolved = engine.plan(false);
        benchmark::DoNotOptimize(unsolved);
    }
    state.counters["steps"] = engine.plan_->Count();
    state.counters["unsolved"] = engine.unsolved;
}
BENCHMARK(BM_PlanFigure)->Unit(benchmark::kMillisecond);

void BM_ExecutePlan(benchmark::State& state)
{
    long runs = 0;
    constraint_engine engine;
    BuildFigure(engine, &runs);
    engine.solve();
    for (auto _ : state)
        engine.solve();
    state.counters["steps"] = engine.plan_->Count();
}
BENCHMARK(BM_ExecutePlan)->Unit(benchmark::kMillisecond);

void BM_ReplanAfterPrepareDrag(benchmark::State& state)
{
    long runs = 0;
    constraint_engine engine;
    std::vector<gobject*> vertices = BuildFigure(engine, &runs);
    engine.solve();
    int k = 0;
    for (auto _ : state)
    {
        engine.MoveToEnd(vertices[static_cast<std::size_t>(k)]);
        engine.solve();
        k = (k + 37) % kObjects;
    }
    state.counters["unsolved"] = engine.unsolved;
}
BENCHMARK(BM_ReplanAfterPrepareDrag)->Unit(benchmark::kMillisecond);

} // namespace
