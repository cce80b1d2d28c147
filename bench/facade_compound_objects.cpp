// The facade's compound objects under load.
//
// Regular n-gon: Corvane::AddNgon with the count 500 makes 499 vertices and 500 sides, 999
// objects through the guarded add, each reported to the creation handler; the goal is under
// 50 ms.
//
// Count synchronisation: a figure of 20 n-gons, each with a count constraint in step with it;
// Corvane::SynchronizeCounts runs before every resolve and here finds nothing stale. The goal
// is under 20 µs per call.

#include "engine/Engine.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymVertices.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

class CountingCreations : public KRObjectCreationHandler
{
public:
    explicit CountingCreations(int& count) : count_(count) {}
    void created(const KRGObject&, const KRGObject&) override { ++count_; }

private:
    int& count_;
};

void BM_AddNgonOfCount500(benchmark::State& state)
{
    int reported = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto facade = std::make_unique<Corvane>();
        facade->SetObjectCreationHandler(std::make_unique<CountingCreations>(reported));
        const KRGObject centre = facade->AddPoint(SymScalar(0), SymScalar(0), true);
        const KRGObject first = facade->AddPoint(SymScalar(5), SymScalar(0), true);
        reported = 0;
        state.ResumeTiming();
        bool added = false;
        benchmark::DoNotOptimize(facade->AddNgon(centre, first, SymScalar(500), added));
        state.PauseTiming();
        facade.reset();
        state.ResumeTiming();
    }
    state.counters["reported"] = reported;
}
BENCHMARK(BM_AddNgonOfCount500)->Unit(benchmark::kMillisecond);

void BM_SynchronizeCountsOfTwentyCountEdges(benchmark::State& state)
{
    Corvane facade;
    std::vector<KRGObject> held;
    for (int i = 0; i < 20; ++i)
    {
        const KRGObject centre = facade.AddPoint(SymScalar(10 * i), SymScalar(0), true);
        const KRGObject first = facade.AddPoint(SymScalar(10 * i + 2), SymScalar(0), true);
        bool added = false;
        const KRGObject ngon = facade.AddNgon(centre, first, SymScalar(5), added);
        const KRGObject count(new SymCount(ngon.Get(), static_cast<SymGNgon&>(*ngon).GetCornerCount()));
        facade.Solver().add(count.Get());
        held.insert(held.end(), {ngon, count});
    }
    int stale = 0;
    for (auto _ : state)
        stale += facade.SynchronizeCounts();
    state.counters["stale"] = stale;
}
BENCHMARK(BM_SynchronizeCountsOfTwentyCountEdges)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    StartEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
