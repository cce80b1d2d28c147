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
#include "MechanicsFigure.h"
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

struct Figure : MechanicsFigure
{
    std::vector<FreeConstraint*> free;

    Figure()
    {
        system.Settings().angle_to_horizontal.symbolic_value = SymScalar(std::numbers::pi / 2);
        system.Settings().ReevaluateReals();
    }
    KRGObject Point(double x, double y)
    {
        KRGObject point = engine.AddPoint(SymScalar(x), SymScalar(y), false);
        held.push_back(point);
        return point;
    }
    // A line through the point at (x, y) whose direction, the number given, is made a free
    // coordinate. (The number, not a variable: the solver places a line whose direction is a
    // variable a quarter turn off, and the joints then on either side.)
    KRGObject FreeLine(const KRGObject& through, double x, double y, double angle)
    {
        const double nx = -std::sin(angle), ny = std::cos(angle);
        KRGObject line = engine.AddLine(SymScalar(nx), SymScalar(ny), SymScalar(-(nx * x + ny * y)), false);
        held.push_back(line);
        Add(new SymIncidence(through.Get(), line.Get()));
        const KRGObject direction =
            Add(new SymDirection(line.Get(), SymAngleValue(SymScalar(angle), false, false)));
        free.push_back(new FreeConstraint(system, direction));
        system.RegisterDriver(free.back());
        return line;
    }
    // A point on the line at the distance from the point, with a mass.
    KRGObject MassAt(const KRGObject& from, const KRGObject& line, double distance, double x, double y, int mass)
    {
        KRGObject point = Point(x, y);
        Add(new SymIncidence(point.Get(), line.Get()));
        Add(new SymDistance(from.Get(), point.Get(), SymScalar(distance), true));
        system.RegisterForce(new MassObject(point.Get(), SymScalar(mass), KRReal(mass)));
        return point;
    }
    KRGObject Pivot()
    {
        KRGObject o = Point(0, 0);
        Add(new SymCoordinates(o.Get(), SymVector(SymScalar(0), SymScalar(0))));
        return o;
    }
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
    KRGObject joint = figure.Pivot();
    double x = 0, y = 0;
    for (int k = 0; k < n; ++k)
    {
        const KRGObject line = figure.FreeLine(joint, x, y, kAngles[k]);
        const double nx = x + std::cos(kAngles[k]), ny = y + std::sin(kAngles[k]);
        joint = figure.MassAt(joint, line, 1, nx, ny, 1);
        x = nx, y = ny;
    }
    figure.Evaluate(state);
}

} // namespace

BENCHMARK(Linkage10)->Unit(benchmark::kMillisecond);
BENCHMARK(Pendulum)->DenseRange(2, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
