// Adding mechanics inputs to a figure of 100 points, as the user's commands do: each edit
// builds its engine object, registers it with the document's mechanics system and makes the
// item inside its constraint bracket, whose close resolves the whole figure with the new
// object in it; that resolution is what the user waits for after the click. The figure is a
// 10 x 10 grid of free points; one run adds 50 masses (on points 0 to 49) and then 20
// spring-damper-actuators with all three parts enabled (between points 50 + 2k and 51 + 2k),
// 70 edits in all, to a figure made afresh untimed. The goal is under 16.7 ms per edit (the
// counter per_edit).
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/mechanics/MechanicsSystem.h"

#include <memory>
#include <vector>

namespace
{
constexpr int kPoints = 100;
constexpr int kMasses = 50;
constexpr int kSprings = 20;

struct Grid
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;

    Grid()
    {
        {
            ktDocReadGuard reading(&document);
            for (int i = 0; i < kPoints; ++i)
                points.push_back(document.AddPoint(s_point(i % 10 * 2.0, i / 10 * 1.5), KRReal(0.0)));
        }
        document.ResolveConstraints();
    }

    // Whether every edit made its item and registered its object.
    bool AddInputs()
    {
        bool made = true;
        const ktValue mass(SymExpression(SymScalar(KRReal(2.0))), 0);
        for (std::size_t i = 0; i < kMasses; ++i)
            made &= !document.AddMass(points[i], mass).expired();
        ktSpringDamperActuatorValues values;
        values.SetDefaults(document.GetEngine());
        values.springEnabled = values.damperEnabled = values.actuatorEnabled = true;
        for (std::size_t k = 0; k < kSprings; ++k)
            made &= !document.AddSpringDamperActuator(points[kMasses + 2 * k], points[kMasses + 2 * k + 1], values)
                         .expired();
        const MechanicsSystem* mechanics = document.GetMechanicsSystem();
        made &= mechanics && mechanics->Forces().Count() == kMasses + kSprings;
        return made;
    }
};

void BM_AddMassesAndSpringDamperActuators(benchmark::State& state)
{
    StartDocumentEditsOnce();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto figure = std::make_unique<Grid>();
        state.ResumeTiming();
        if (!figure->AddInputs())
            state.SkipWithError("an input was not added");
        state.PauseTiming();
        figure.reset();
        state.ResumeTiming();
    }
    state.counters["per_edit"] = benchmark::Counter(static_cast<double>(kMasses + kSprings),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_AddMassesAndSpringDamperActuators)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
