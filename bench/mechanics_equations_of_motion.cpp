// The mechanics system's whole symbolic evaluation (MechanicsSystem::Evaluate: dummies in,
// driver mode, the figure re-solved four times, the balance solved, equations of motion,
// coordinates back) on figures solved by the facade's solver, with free direction angles as
// the coordinates.
//
// Linkage10: ten masses (1 .. 10) on one line through a fixed pivot, at distances 1 .. 10,
// the line's direction the one free angle. Counters: the nodes of the acceleration and of all
// equations, and the acceleration's number.
//
// Pendulum/n (n = 2, 3, 4): n links of length 1, each a line through the previous joint with
// a free direction, a unit mass at every joint, gravity 9.80665 downwards; the angles are
// 0.3, 0.7, 1.1, 1.9 and the velocities 0. Counters: the accelerations' numbers (a0 ..) and
// nodes. bench/mechanics_equations_of_motion.py runs this beside SymPy's LagrangesMethod on
// the same pendulum, compares the accelerations and prints the ratio of the times.
#include "engine/testing/PendulumFigure.h"
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/RValueFamilies.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kAngles[] = {0.3, 0.7, 1.1, 1.9};

double Number(const SymScalar& s)
{
    SymScalar copy = s.Node() ? s.Node()->Evaluate() : s;
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

struct Figure : PendulumFigure
{
    void Evaluate(benchmark::State& state)
    {
        engine.ResolveConstraints();
        system.Refresh();
        for (auto _ : state)
            benchmark::DoNotOptimize(system.Evaluate());
        double nodes = 0;
        for (std::size_t i = 0; i < free.size(); ++i)
        {
            const SymScalar a = free[i]->ScalarAcceleration();
            nodes += a.NodeCount();
            state.counters["a" + std::to_string(i)] = Number(a);
        }
        state.counters["acceleration_nodes"] = nodes;
        state.counters["equation_nodes"] = system.Equations().NodeCount();
    }
};

void Linkage10(benchmark::State& state)
{
    StartEngine();
    Figure figure;
    const double angle = kAngles[0];
    const KRGObject o = figure.Pivot();
    const KRGObject line = figure.FreeLine(o, 0, 0, angle);
    for (int k = 1; k <= 10; ++k)
        figure.MassAt(o, line, k, k * std::cos(angle), k * std::sin(angle), k);
    figure.Evaluate(state);
}

void Pendulum(benchmark::State& state)
{
    StartEngine();
    const int n = static_cast<int>(state.range(0));
    Figure figure;
    figure.BuildPendulum(n, kAngles);
    figure.Evaluate(state);
}

} // namespace

BENCHMARK(Linkage10)->Unit(benchmark::kMillisecond);
BENCHMARK(Pendulum)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
