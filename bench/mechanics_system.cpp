// The mechanics system's solving. SolveAccelerations on an n-link chain (n = 2 to 8
// coordinates, point k at the sum of the unit vectors of the angles q_0 .. q_k, a mass at
// every joint, gravity): the mass matrix and force column from the force objects and n + 1
// determinants by minors. The reference library builds the same matrices from the same
// positions and takes the same n + 1 Laplace determinants alongside. Counters: the nodes of
// the accelerations as trees (result_nodes) and of det M (determinant_nodes).
// EvaluateNumeric of two free points with four masses: 2n + 1 resolves for n = 4 coordinates.
#include "Comparison.h"
#include "engine/algebra/SymMatrix.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <ginac/ginac.h>

#include <string>
#include <vector>

namespace
{
std::wstring AngleName(int i)
{
    return L"q" + std::to_wstring(i);
}

void SolveAccelerations(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Corvane engine;
    MechanicsSystem system(engine);
    SymScalarList coordinates;
    std::vector<KRGObject> points;
    SymScalar x(0), y(0);
    for (int i = 0; i < n; ++i)
    {
        const SymScalar q(KRName(AngleName(i)), KRReal(0.1 * (i + 1)), false);
        coordinates.Append(q);
        x = x + cos(q, false);
        y = y + sin(q, false);
        points.emplace_back(new SymGPoint(engine.Algorithms(), SymPoint(x, y)));
        auto* mass = new MassObject(points.back().Get(), SymScalar(i + 1), KRReal(i + 1.0));
        system.RegisterForce(mass);
        mass->StoreSymbolicGeometry();
    }
    SymScalarList results;
    for (auto _ : state)
    {
        results.DeleteAll();
        system.SolveAccelerations(coordinates, results);
        benchmark::DoNotOptimize(results.Count());
    }
    DenseMatrix m(0, 0);
    system.FillMassMatrix(coordinates, m);
    long nodes = 0;
    for (const SymScalar& a : results)
        nodes += a.NodeCount();
    state.counters["result_nodes"] = static_cast<double>(nodes);
    state.counters["determinant_nodes"] = m.Determinant().NodeCount();
}

void SolveAccelerationsReference(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<GiNaC::symbol> q;
    for (int i = 0; i < n; ++i)
        q.emplace_back("q" + std::to_string(i));
    std::vector<GiNaC::ex> xs, ys;
    GiNaC::ex x = 0, y = 0;
    for (int i = 0; i < n; ++i)
    {
        x += GiNaC::cos(q[i]);
        y += GiNaC::sin(q[i]);
        xs.push_back(x);
        ys.push_back(y);
    }
    const GiNaC::ex g = GiNaC::numeric(981, 100);
    for (auto _ : state)
    {
        GiNaC::matrix m(n, n), b(n, 1);
        for (int i = 0; i < n; ++i)
        {
            GiNaC::ex force = 0;
            for (int k = 0; k < n; ++k)
                force += -(k + 1) * g * ys[k].diff(q[i]);
            b(i, 0) = force;
            for (int j = 0; j < n; ++j)
            {
                GiNaC::ex term = 0;
                for (int k = 0; k < n; ++k)
                    term += -(k + 1) * (xs[k].diff(q[i]) * xs[k].diff(q[j]) + ys[k].diff(q[i]) * ys[k].diff(q[j]));
                m(i, j) = term;
            }
        }
        const GiNaC::ex d = m.determinant(GiNaC::determinant_algo::laplace);
        std::vector<GiNaC::ex> a;
        for (int j = 0; j < n; ++j)
        {
            GiNaC::matrix replaced = m;
            for (int i = 0; i < n; ++i)
                replaced(i, j) = b(i, 0);
            a.push_back(-replaced.determinant(GiNaC::determinant_algo::laplace) / d);
        }
        benchmark::DoNotOptimize(a.data());
    }
}

void EvaluateNumeric(benchmark::State& state)
{
    Corvane engine;
    MechanicsSystem system(engine);
    std::vector<KRGObject> held;
    for (int i = 0; i < 2; ++i)
    {
        const KRGObject point = engine.AddPoint(SymScalar(i), SymScalar(2 * i), false);
        const KRGObject coordinates(new SymCoordinates(point.Get(), SymVector(SymScalar(i), SymScalar(2 * i))));
        engine.Solver().add(coordinates.Get());
        coordinates->AttachSymbolic(engine.Variables());
        system.RegisterDriver(new FreeConstraint(system, coordinates));
        held.push_back(coordinates);
        for (int k = 0; k < 2; ++k)
            system.RegisterForce(new MassObject(point.Get(), SymScalar(k + 1), KRReal(k + 1.0)));
        held.push_back(point);
    }
    system.Resolve();
    for (auto _ : state)
    {
        state.PauseTiming();
        // A refresh opens the latch.
        system.Refresh();
        state.ResumeTiming();
        benchmark::DoNotOptimize(system.EvaluateNumeric());
    }
    state.counters["coordinates"] = system.CountFreeCoordinates();
}

} // namespace

BENCHMARK(SolveAccelerations)->Name("SolveAccelerations/ours")->DenseRange(2, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(SolveAccelerationsReference)
    ->Name("SolveAccelerations/reference")
    ->DenseRange(2, 8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateNumeric)->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
