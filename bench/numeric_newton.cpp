// The solvers behind draggable parametric curves and the geometry kernel's small systems:
// Newton on a two-variable curve system (as a drag asks for it), and a 3×3 dense solve.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/LinearSystem.h"
#include "engine/core/SymScalar.h"
#include "engine/numeric/MVEvaluator.h"
#include "engine/numeric/NewtonSolver.h"

#include <benchmark/benchmark.h>

namespace
{
// The point (s + cos 3s, sin 2t + t/2) of a two-parameter curve patch, solved for (s, t)
// from a nearby start, 10^4 times.
void NewtonOnACurveSystem(benchmark::State& state)
{
    StartEngine();
    SymScalar s(std::wstring(L"s"), KRReal(0.0), false);
    SymScalar t(std::wstring(L"t"), KRReal(0.0), false);
    SymScalarList functions;
    functions.Append(s + cos(SymScalar(3) * s) + t);
    functions.Append(sin(SymScalar(2) * t) + t / SymScalar(2) - s);
    SymScalarList variables;
    variables.Append(s);
    variables.Append(t);
    SymScalarMVEvaluator evaluator(functions, variables);
    NewtonSolver solver(evaluator);
    for (auto _ : state)
    {
        int converged = 0;
        for (int i = 0; i < 10000; ++i)
        {
            const KRReal target[2] = {KRReal(1.0 + 1e-4 * (i % 100)), KRReal(0.5)};
            KRReal x[2] = {KRReal(0.4), KRReal(0.6)};
            converged += solver.Solve(target, x, 10, KRReal(1e-8), KRReal(1e-8)) == NewtonSolver::Converged;
        }
        benchmark::DoNotOptimize(converged);
    }
}

void DenseThreeByThree(benchmark::State& state)
{
    StartEngine();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < 10000; ++i)
        {
            KRReal A[9] = {KRReal(2), KRReal(1), KRReal(-1), KRReal(-3), KRReal(-1 - 1e-6 * i),
                           KRReal(2), KRReal(-2), KRReal(1), KRReal(2)};
            KRReal b[3] = {KRReal(8), KRReal(-11), KRReal(-3)};
            KRReal x[3];
            int singular = 0;
            SolveLinearSystem(3, A, b, x, singular, 3);
            sum += x[0].value;
        }
        benchmark::DoNotOptimize(sum);
    }
}
}  // namespace

BENCHMARK(NewtonOnACurveSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(DenseThreeByThree)->Unit(benchmark::kMicrosecond);

