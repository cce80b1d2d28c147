// Solve requests of quadratics, as the solve() of items and dialogs resolves them: the
// equation normalised, factored, solved exactly and the root nearest the hint chosen.
#include "engine/Engine.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/simplify/EquationSolver.h"

#include <benchmark/benchmark.h>

namespace
{
void SolveQuadratics(benchmark::State& state)
{
    StartEngine();
    const SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    const SymScalar a(std::wstring(L"a"), KRReal(2.0), false);
    std::vector<SymScalar> equations;
    for (int k = 1; k <= 1000; ++k)
    {
        const SymScalar left = pow(x, SymScalar(2)) - SymScalar(k % 17 + 1) * a * x + SymScalar(k % 5);
        equations.push_back(SymScalar(new EqualRValue(left, SymScalar(k % 3), false, true)));
    }
    for (auto _ : state)
    {
        int solved = 0;
        for (const SymScalar& equation : equations)
        {
            EquationSolver solver(equation, x);
            solver.Run();
            solved += solver.Solutions().Count() > 0;
            benchmark::DoNotOptimize(solver.ChooseSolution(KRReal(1.0)).Node());
        }
        if (solved != 1000)
            state.SkipWithError("a quadratic was left unsolved");
    }
}
}  // namespace

BENCHMARK(SolveQuadratics)->Unit(benchmark::kMillisecond);

