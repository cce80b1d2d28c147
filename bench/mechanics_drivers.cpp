// The drivers' share of a mechanics refresh: 20 drivers (10 motors on distances, 10 applied
// velocities on coordinates, alternating) in one system; each iteration refreshes the system
// (the drivers draw their function names afresh) and builds every driver's equations of
// motion and initial conditions. Goal: under 1 ms per iteration. Counter: equations made.
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
void RefreshAndBuildEquations(benchmark::State& state)
{
    Corvane engine;
    MechanicsSystem system(engine);
    system.Settings().time.symbolic_value = SymScalar(KRName(L"t"), KRReal(0.0), false);
    std::vector<KRGObject> objects;
    for (int i = 0; i < 20; ++i)
    {
        const KRGObject a(new SymGPoint(engine.Algorithms(), SymPoint(SymScalar(i), SymScalar(0))));
        const KRGObject b(new SymGPoint(engine.Algorithms(), SymPoint(SymScalar(i), SymScalar(1))));
        objects.push_back(a);
        objects.push_back(b);
        const SymScalar v(KRName(L"v" + std::to_wstring(i)), KRReal(1.0 + i), false);
        if (i % 2 == 0)
        {
            objects.emplace_back(new SymDistance(a.Get(), b.Get(), SymScalar(1), true));
            system.RegisterDriver(new Motor(system, objects.back(), v, SymScalar(2)));
        }
        else
        {
            objects.emplace_back(new SymCoordinates(a.Get(), SymVector(SymScalar(i), SymScalar(0))));
            system.RegisterDriver(new AppliedVelocity(system, objects.back(), SymVector(v, SymScalar(0)),
                                                      SymVector(SymScalar(0), SymScalar(-1))));
        }
    }
    int made = 0;
    for (auto _ : state)
    {
        system.Refresh();
        SymScalarList equations, initial;
        gob_list_iterator walk(system.Drivers());
        while (gobject* driver = walk.next())
            static_cast<MechanicsObject*>(driver)->BuildEquations(system, SymScalarList(), 0, equations, initial);
        made = equations.Count() + initial.Count();
        benchmark::DoNotOptimize(made);
    }
    state.counters["equations"] = made;
}
} // namespace

BENCHMARK(RefreshAndBuildEquations)->Unit(benchmark::kMicrosecond);
