// The determinant of an n x n matrix of n^2 distinct variables, n = 4 to 7, by expansion
// along row 0 and then multiplied out, against the reference library's Laplace determinant
// of the same matrix, which is the multiplied-out polynomial: both sides end at the same n!
// terms (the terms counter). For ours, the shared graph the row expansion builds before it
// is multiplied out is counted too (distinct_nodes).
#include "Comparison.h"
#include "engine/algebra/SymMatrix.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

#include <ginac/ginac.h>

#include <string>
#include <vector>

namespace
{
std::string CellName(int i, int j)
{
    return "a" + std::to_string(i) + "_" + std::to_string(j);
}

// Counts each node of a shared graph once.
class DistinctNodes : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar&) override { ++count; }
    long count = 0;
};

void Determinant(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    DenseMatrix m(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            const std::string name = CellName(i, j);
            m.Set(i, j, SymScalar(std::wstring(name.begin(), name.end()), KRReal(1.0 + i + 2.0 * j), false));
        }
    SymScalar d;
    for (auto _ : state)
    {
        d = m.Determinant().Expand();
        benchmark::DoNotOptimize(d.Node());
    }
    SymScalar shared = m.Determinant();
    DistinctNodes distinct;
    distinct.Apply(shared);
    state.counters["terms"] = d.Node() ? d.Node()->OperandCount() : 1;
    state.counters["distinct_nodes"] = static_cast<double>(distinct.count);
}

void DeterminantReference(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GiNaC::matrix m(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m(i, j) = GiNaC::symbol(CellName(i, j));
    GiNaC::ex d;
    for (auto _ : state)
    {
        d = m.determinant(GiNaC::determinant_algo::laplace);
        benchmark::DoNotOptimize(d);
    }
    state.counters["terms"] = static_cast<double>(d.nops());
}
} // namespace

BENCHMARK(Determinant)->Name("determinant_4/ours")->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeterminantReference)->Name("determinant_4/reference")->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(Determinant)->Name("determinant_5/ours")->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeterminantReference)->Name("determinant_5/reference")->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(Determinant)->Name("determinant_6/ours")->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeterminantReference)->Name("determinant_6/reference")->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(Determinant)->Name("determinant_7/ours")->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeterminantReference)->Name("determinant_7/reference")->Arg(7)->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
