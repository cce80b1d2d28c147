// The simplification pipelines on a measurement the size of a figure's: the perimeter of a
// closed chain of points, each on its own circle (centre, radius, angle), plus the distance
// of each point from its centre (which sin² + cos² brings down to the radius), about 2,000
// nodes with sines and cosines; the quick pipeline runs on every definition pass. And the rational
// normal form of one quotient of two expanded polynomials with a common factor of degree 5,
// against the reference library's normal form of the same quotient.
#include "Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/simplify/Pipelines.h"
#include "engine/simplify/Strategies.h"

#include <ginac/ginac.h>

#include <string>
#include <vector>

namespace
{
constexpr int kPoints = 29;

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

SymScalar Evaluated(const SymScalar& expression)
{
    return expression.Node()->Evaluate();
}

// Point k: (x_k + r_k·cos(t_k), y_k + r_k·sin(t_k)); the sum of the distances between
// neighbours, the last joined to the first.
SymScalar ChainPerimeter()
{
    struct Point
    {
        SymScalar x;
        SymScalar y;
    };
    std::vector<Point> points;
    SymScalar perimeter;
    SymScalar two(2);
    for (int k = 0; k < kPoints; ++k)
    {
        std::wstring index = std::to_wstring(k);
        SymScalar r = Variable(L"r" + index, 1.0 + 0.1 * k);
        SymScalar t = Variable(L"t" + index, 0.3 * k);
        SymScalar cx = Variable(L"x" + index, k);
        SymScalar cy = Variable(L"y" + index, -k);
        points.push_back({cx + r * cos(t), cy + r * sin(t)});
        const Point& p = points.back();
        perimeter = perimeter + sqrt(pow(p.x - cx, two) + pow(p.y - cy, two));
    }
    for (int k = 0; k < kPoints; ++k)
    {
        const Point& p = points[k];
        const Point& q = points[(k + 1) % kPoints];
        SymScalar dx = p.x - q.x;
        SymScalar dy = p.y - q.y;
        perimeter = perimeter + sqrt(pow(dx, two) + pow(dy, two));
    }
    return Evaluated(perimeter);
}

template <class Pipeline>
void RunPipeline(benchmark::State& state)
{
    SymScalar measurement = ChainPerimeter();
    state.counters["nodes"] = measurement.NodeCount();
    int after = 0;
    for (auto _ : state)
    {
        SymScalar out;
        Pipeline().Morph(out, measurement);
        benchmark::DoNotOptimize(out.Node());
        after = out.NodeCount();
    }
    state.counters["nodes after"] = after;
}

// (x + y)^3·(x - 2y)·(x + 3) over (x + y)^2·(x + 5y)^2·(x + 3), numerator and denominator
// expanded: the normal form cancels (x + y)^2·(x + 3).
constexpr int kShared = 2;

SymScalar RationalInput()
{
    SymScalar x = Variable(L"x", 0.7);
    SymScalar y = Variable(L"y", 0.2);
    SymScalar shared = pow(x + y, SymScalar(kShared)) * (x + SymScalar(3));
    SymScalar numerator = (shared * (x + y) * (x - SymScalar(2) * y)).Expand();
    SymScalar denominator = (shared * pow(x + SymScalar(5) * y, SymScalar(2))).Expand();
    return Evaluated(numerator / denominator);
}

GiNaC::ex ReferenceRationalInput(const GiNaC::symbol& x, const GiNaC::symbol& y)
{
    GiNaC::ex shared = GiNaC::pow(x + y, kShared) * (x + 3);
    GiNaC::ex numerator = (shared * (x + y) * (x - 2 * y)).expand();
    GiNaC::ex denominator = (shared * GiNaC::pow(x + 5 * y, 2)).expand();
    return numerator / denominator;
}

void RationalSimplify(benchmark::State& state)
{
    SymScalar input = RationalInput();
    for (auto _ : state)
    {
        SymScalar out;
        RationalSimplifyMorpher().Morph(out, input);
        benchmark::DoNotOptimize(out.Node());
        SymScalar numerator;
        SymScalar denominator;
        out.SplitFraction(numerator, denominator);
        // (x + y)·(x - 2y) over (x + 5y)^2, multiplied out: three terms each.
        if (numerator.Node()->OperandCount() != 3)
            state.SkipWithError("common factor not cancelled");
    }
}

void RationalSimplifyReference(benchmark::State& state)
{
    GiNaC::symbol x("x");
    GiNaC::symbol y("y");
    GiNaC::ex input = ReferenceRationalInput(x, y);
    for (auto _ : state)
    {
        GiNaC::ex out = input.normal();
        benchmark::DoNotOptimize(out);
        if (GiNaC::numer(out).expand().nops() != 3)
            state.SkipWithError("common factor not cancelled");
    }
}
} // namespace

BENCHMARK(RunPipeline<QuickSimplifyMorpher>)->Name("quick_pipeline_chain_perimeter")->Unit(benchmark::kMillisecond);
BENCHMARK(RunPipeline<FullSimplifyMorpher>)->Name("full_pipeline_chain_perimeter")->Unit(benchmark::kMillisecond);
BENCHMARK(RationalSimplify)->Name("rational_normal_form/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(RationalSimplifyReference)->Name("rational_normal_form/reference")->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
