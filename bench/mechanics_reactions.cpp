// Reaction forces. SymbolicPinReaction: the pin reaction at a point P with four constraints
// (a distance to a held point, an incidence with a held line, distances to two points A and B
// that slide on a second held line), masses at P, A and B; each constraint's reaction re-solves
// the figure twice (with the dummy, and back) and the pin reaction once more at the end.
// Counters: the nodes of the answer as trees (result_nodes) and its numbers. NumericReaction
// and NumericPinReaction: what an animation frame asks of a figure of 49 graph objects (seven
// units of two held points, a point hung from both by distances and its mass); goal: under
// 16.7 ms per frame.
#include "engine/testing/MechanicsFigure.h"
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymEdges.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// The engine starts before the figure's facade is made.
struct Started
{
    Started() { StartEngine(); }
};

struct Figure : Started, MechanicsFigure
{
    KRGObject Held(double x, double y)
    {
        const KRGObject point = engine.AddPoint(SymScalar(KRReal(x)), SymScalar(KRReal(y)), false);
        Add(new SymCoordinates(point.Get(), SymVector(SymScalar(KRReal(x)), SymScalar(KRReal(y)))));
        held.push_back(point);
        return point;
    }
    KRGObject Line(const KRGObject& a, const KRGObject& b, double ca, double cb, double cc)
    {
        const KRGObject line =
            engine.AddLine(SymScalar(KRReal(ca)), SymScalar(KRReal(cb)), SymScalar(KRReal(cc)), false);
        Add(new SymIncidence(a.Get(), line.Get()));
        Add(new SymIncidence(b.Get(), line.Get()));
        return line;
    }
    void Mass(const KRGObject& point)
    {
        system.RegisterForce(new MassObject(point.Get(), SymScalar(2), KRReal(2.0)));
    }
};

void SymbolicPinReaction(benchmark::State& state)
{
    Figure f;
    const KRGObject p = f.engine.AddPoint(SymScalar(KRReal(0.0)), SymScalar(KRReal(-5.0)), false);
    const KRGObject a = f.engine.AddPoint(SymScalar(KRReal(3.0)), SymScalar(KRReal(-9.0)), false);
    const KRGObject b = f.engine.AddPoint(SymScalar(KRReal(-4.0)), SymScalar(KRReal(-9.0)), false);
    const KRGObject o = f.Held(0, 0);
    const KRGObject vertical = f.Line(o, f.Held(0, -10), 1, 0, 0);
    const KRGObject floor = f.Line(f.Held(10, -9), f.Held(-10, -9), 0, 1, 9);
    f.Add(new SymDistance(o.Get(), p.Get(), SymScalar(KRReal(5.0)), true));
    f.Add(new SymIncidence(p.Get(), vertical.Get()));
    f.Add(new SymDistance(p.Get(), a.Get(), SymScalar(KRReal(5.0)), true));
    f.Add(new SymDistance(p.Get(), b.Get(), SymScalar(KRReal(std::sqrt(32.0))), true));
    f.Add(new SymIncidence(a.Get(), floor.Get()));
    f.Add(new SymIncidence(b.Get(), floor.Get()));
    for (const KRGObject* mass : {&p, &a, &b})
        f.Mass(*mass);
    f.engine.ResolveConstraints();
    Reaction<SymVector> pin{SymVector(SymScalar(), SymScalar()), false};
    for (auto _ : state)
    {
        pin = f.system.GetPinReaction(p.Get(), nullptr);
        benchmark::DoNotOptimize(pin.valid);
    }
    state.counters["result_nodes"] = pin.value.GetX().NodeCount() + pin.value.GetY().NodeCount();
    SymScalar x = pin.value.GetX(), y = pin.value.GetY();
    x.ReevaluateReals();
    y.ReevaluateReals();
    state.counters["x"] = x.CachedValue().value;
    state.counters["y"] = y.CachedValue().value;
}

// Seven units: two held points and a point hung from both, with its mass.
struct AnimatedFigure : Figure
{
    std::vector<KRGObject> hung;
    std::vector<KRGObject> distances;

    AnimatedFigure()
    {
        for (int i = 0; i < 7; ++i)
        {
            const double x = 10.0 * i;
            hung.push_back(engine.AddPoint(SymScalar(KRReal(x + 3)), SymScalar(KRReal(-4.0)), false));
            const KRGObject left = Held(x, 0);
            const KRGObject right = Held(x + 6, 0);
            distances.push_back(Add(new SymDistance(left.Get(), hung.back().Get(), SymScalar(KRReal(5.0)), true)));
            Add(new SymDistance(right.Get(), hung.back().Get(), SymScalar(KRReal(5.0)), true));
            Mass(hung.back());
        }
        engine.ResolveConstraints();
    }
};

void NumericReaction(benchmark::State& state)
{
    AnimatedFigure f;
    Reaction<KRReal> reaction;
    for (auto _ : state)
    {
        reaction = f.system.GetNumericReaction(f.distances[3].Get());
        benchmark::DoNotOptimize(reaction.value);
    }
    state.counters["objects"] = f.engine.Solver().objects.Count();
    state.counters["reaction"] = reaction.value.value;
}

void NumericPinReaction(benchmark::State& state)
{
    AnimatedFigure f;
    Reaction<s_vector> pin;
    for (auto _ : state)
    {
        pin = f.system.GetNumericPinReaction(f.hung[3].Get(), nullptr);
        benchmark::DoNotOptimize(pin.value);
    }
    state.counters["objects"] = f.engine.Solver().objects.Count();
    state.counters["y"] = pin.value.y.value;
}

} // namespace

BENCHMARK(SymbolicPinReaction)->Unit(benchmark::kMillisecond);
BENCHMARK(NumericReaction)->Unit(benchmark::kMillisecond);
BENCHMARK(NumericPinReaction)->Unit(benchmark::kMillisecond);
