// Implicitizing dense polynomial curves (x(t), y(t)) of degree 8, 10 and 14: every power of t
// from 0 to the degree with a non-zero integer coefficient. Ours goes the whole way of the
// implicitizer (coordinate polynomials, resultant by elimination, clean-up); the reference
// library takes the resultant of x(t) - X and y(t) - Y in t and expands it, at degree 8 only:
// it needs about 30 s at degree 10 (bench/sympy_reference.py times degrees 10 and 14 in
// SymPy). The peak resident memory of the process is printed at the end (run ours alone,
// --benchmark_filter=ours, to read ours).
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymParametricCurve.h"

#include <ginac/ginac.h>

#include <sys/resource.h>

namespace
{
// Coefficient k of a coordinate: small, signed, never zero.
int CoefficientOf(int k, int salt)
{
    const int c = (k * 7 + salt) % 11 - 5;
    return c == 0 ? 3 : c;
}

SymScalar DenseCoordinate(const SymScalar& t, int degree, int salt)
{
    SymScalar sum(0);
    for (int k = 0; k <= degree; ++k)
        sum = sum + SymScalar(CoefficientOf(k, salt)) * (k == 0 ? SymScalar(1) : pow(t, SymScalar(k)));
    return sum.Node()->Evaluate();
}

void Implicitize(benchmark::State& state)
{
    const int degree = static_cast<int>(state.range(0));
    const SymScalar t(std::wstring(L"t"), KRReal(0.5), false);
    const SymParametricCurve curve(DenseCoordinate(t, degree, 3), DenseCoordinate(t, degree, 8), t);
    for (auto _ : state)
    {
        SymScalar equation;
        if (!curve.Implicitize(equation))
            state.SkipWithError("not implicitized");
        benchmark::DoNotOptimize(equation.Node());
    }
}

GiNaC::ex ReferenceCoordinate(const GiNaC::symbol& t, int degree, int salt)
{
    GiNaC::ex sum = 0;
    for (int k = 0; k <= degree; ++k)
        sum += CoefficientOf(k, salt) * GiNaC::pow(t, k);
    return sum;
}

void Resultant(benchmark::State& state)
{
    const int degree = static_cast<int>(state.range(0));
    GiNaC::symbol t("t"), X("X"), Y("Y");
    const GiNaC::ex p = ReferenceCoordinate(t, degree, 3) - X;
    const GiNaC::ex q = ReferenceCoordinate(t, degree, 8) - Y;
    for (auto _ : state)
    {
        GiNaC::ex r = GiNaC::expand(GiNaC::resultant(p, q, t));
        benchmark::DoNotOptimize(r);
    }
}
} // namespace

BENCHMARK(Implicitize)->Name("dense_curve/ours")->Arg(8)->Arg(10)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(Resultant)->Name("dense_curve/reference")->Arg(8)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    StartEngine();
    benchmark::Initialize(&argc, argv);
    comparison::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    comparison::PrintRatios(reporter.seconds);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %ld MB\n", usage.ru_maxrss / 1024);
    benchmark::Shutdown();
    return 0;
}
