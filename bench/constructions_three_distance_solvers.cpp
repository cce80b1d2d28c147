// The closed-form cores of the circ at three distances, as a drag frame runs them: the givens
// are free variables of the figure, a frame moves one of them a little, refreshes the context
// (the name generators start again) and builds the circ anew.
// - Two linear rows and one circle condition (SolveLinearPairWithCircle), on the rows of the
//   general three-circ case.
// - Three lines (CircAtDistancesFromThreeLines) by Cramer's rule with the determinant named;
//   the reference is the algebra library computing the same quotients of determinants from
//   the same rows.
// Counters: the nodes of the result coordinates (names as leaves) counted at every
// occurrence and once each in their shared graph (distinct_nodes), the nodes of everything
// named in the frame (the definitions), the number of names, and the tree size the same
// result has without a context (every shared sub-expression spelled at each occurrence),
// which shows what the names save.

#include "bench/Comparison.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/symgeom/SymbolicContext.h"

#include <ginac/ginac.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The engine's context, counting what it is handed to name.
class CountingContext : public SymbolicContextBase
{
public:
    void Refresh() override { engine.Refresh(); }
    void ClearAddedVariables() override { engine.ClearAddedVariables(); }
    SymScalar IntroduceAngleVariable(const SymScalar& value, int namingFlag) override
    {
        const SymScalar named = engine.IntroduceAngleVariable(value, namingFlag);
        if (named.Node() != value.Node())
        {
            ++names;
            definitionNodes += value.NodeCount();
        }
        return named;
    }
    void StartFrame()
    {
        Refresh();
        names = 0;
        definitionNodes = 0;
    }
    SymbolicContext engine{nullptr};
    int names = 0;
    int definitionNodes = 0;
};

SymScalar Free(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

// Counts each node of the shared graphs once (names as leaves).
class DistinctNodes : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar&) override { ++count; }
    void Add(SymScalar s) { Apply(s); }
    long count = 0;
};

int NodesOf(const SymVector3D& v)
{
    return v.GetCoordinate(0).NodeCount() + v.GetCoordinate(1).NodeCount() + v.GetCoordinate(2).NodeCount();
}

// Three circs about free centres with free offsets; every contact sign -1.
struct ThreeCircs
{
    SymScalar x[3], y[3], d[3];
    ThreeCircs()
    {
        const double px[] = {0, 8, 0}, py[] = {0, 0, 6};
        for (int i = 0; i < 3; ++i)
        {
            const std::wstring n = std::to_wstring(i + 1);
            x[i] = Free(L"x" + n, px[i]);
            y[i] = Free(L"y" + n, py[i]);
            d[i] = Free(L"d" + n, 1.0);
        }
    }
    void Move(double t) { x[0].SetValue(KRReal(0.01 * std::sin(t))); }
    // The rows of pairs (1, 2) and (2, 3), as the three-circ case builds them.
    void Rows(SymVector3D& N1, SymScalar& h1, SymVector3D& N2, SymScalar& h2) const
    {
        const SymScalar two(2);
        auto row = [&](int i, int j) {
            return SymVector3D(two * (x[j] - x[i]), two * (y[j] - y[i]), two * ((-d[j]) - (-d[i])));
        };
        auto rhs = [&](int i, int j) {
            return (d[i] - d[j]) * (d[i] + d[j]) + ((x[j] - x[i]) * (x[j] + x[i]) + (y[j] - y[i]) * (y[j] + y[i]));
        };
        N1 = row(0, 1);
        h1 = rhs(0, 1);
        N2 = row(1, 2);
        h2 = rhs(1, 2);
    }
};

int SolveLinearPair(SymGeometryAlgorithms& algorithms, const ThreeCircs& circs, SymVector3D& X1, SymVector3D& X2)
{
    SymVector3D N1(0, 0, 0), N2(0, 0, 0);
    SymScalar h1, h2;
    circs.Rows(N1, h1, N2, h2);
    return algorithms.SolveLinearPairWithCircle(N1, h1, N2, h2, SymVector3D(circs.x[1], circs.y[1], -circs.d[1]),
                                                SymScalar(0), -1, X1, X2, 0, false);
}

void BM_SolveLinearPairWithCircle(benchmark::State& state)
{
    CountingContext context;
    SymGeometryAlgorithms algorithms(&context);
    ThreeCircs circs;
    SymVector3D X1(0, 0, 0), X2(0, 0, 0);
    double t = 0.0;
    for (auto _ : state)
    {
        t += 0.01;
        circs.Move(t);
        context.StartFrame();
        benchmark::DoNotOptimize(SolveLinearPair(algorithms, circs, X1, X2));
    }
    state.counters["result_nodes"] = NodesOf(X1) + NodesOf(X2);
    DistinctNodes distinct;
    for (int i = 0; i < 3; ++i)
    {
        distinct.Add(X1.GetCoordinate(i));
        distinct.Add(X2.GetCoordinate(i));
    }
    state.counters["distinct_nodes"] = static_cast<double>(distinct.count);
    state.counters["named_nodes"] = context.definitionNodes;
    state.counters["names"] = context.names;
    state.counters["radius"] = X2.GetCoordinate(2).CachedValue().value;
    SymGeometryAlgorithms unnamed(nullptr);
    SolveLinearPair(unnamed, circs, X1, X2);
    state.counters["unnamed_tree_nodes"] = NodesOf(X1) + NodesOf(X2);
}
BENCHMARK(BM_SolveLinearPairWithCircle)->Unit(benchmark::kMicrosecond);

// Three free lines a_i x + b_i y + c_i = 0 (normals not of unit length) at free distances.
struct ThreeLines
{
    SymScalar a[3], b[3], c[3], d[3];
    const int sides[3] = {1, 1, -1};
    ThreeLines()
    {
        const double la[] = {1, 0, 3}, lb[] = {0, 1, 4}, lc[] = {0, 0, -12};
        for (int i = 0; i < 3; ++i)
        {
            const std::wstring n = std::to_wstring(i + 1);
            a[i] = Free(L"a" + n, la[i]);
            b[i] = Free(L"b" + n, lb[i]);
            c[i] = Free(L"c" + n, lc[i]);
            d[i] = Free(L"d" + n, 0.5);
        }
    }
    void Move(double t) { c[2].SetValue(KRReal(-12.0 + 0.01 * std::sin(t))); }
};

SymCircle CircAtThreeLines(SymGeometryAlgorithms& algorithms, const ThreeLines& lines)
{
    auto line = [&](int i) { return SymLine(lines.a[i], lines.b[i], lines.c[i]); };
    return algorithms.CircAtDistancesFromThreeLines(line(0), lines.d[0], 1, lines.sides[0], line(1), lines.d[1], 1,
                                                    lines.sides[1], line(2), lines.d[2], 1, lines.sides[2], nullptr);
}

int NodesOf(const SymCircle& circle)
{
    return circle.center.GetX().NodeCount() + circle.center.GetY().NodeCount() + circle.radius.NodeCount();
}

void BM_CircAtDistancesFromThreeLines_ours(benchmark::State& state)
{
    CountingContext context;
    SymGeometryAlgorithms algorithms(&context);
    ThreeLines lines;
    SymCircle circle;
    double t = 0.0;
    for (auto _ : state)
    {
        t += 0.01;
        lines.Move(t);
        context.StartFrame();
        circle = CircAtThreeLines(algorithms, lines);
        benchmark::DoNotOptimize(circle.radius.Node());
    }
    state.counters["result_nodes"] = NodesOf(circle);
    DistinctNodes distinct;
    distinct.Add(circle.center.GetX());
    distinct.Add(circle.center.GetY());
    distinct.Add(circle.radius);
    state.counters["distinct_nodes"] = static_cast<double>(distinct.count);
    state.counters["named_nodes"] = context.definitionNodes;
    state.counters["names"] = context.names;
    state.counters["radius"] = circle.radius.CachedValue().value;
    SymGeometryAlgorithms unnamed(nullptr);
    state.counters["unnamed_tree_nodes"] = NodesOf(CircAtThreeLines(unnamed, lines));
}
BENCHMARK(BM_CircAtDistancesFromThreeLines_ours)->Name("CircAtDistancesFromThreeLines/ours")->Unit(benchmark::kMicrosecond);

// The same rows in the algebra library: A (x, y, r) = h with the rows (a, b, -s |n|) and
// right sides s d |n| - c, solved as the three quotients det(A_j) / det(A).
void BM_CircAtDistancesFromThreeLines_reference(benchmark::State& state)
{
    GiNaC::symbol a[3], b[3], c[3], d[3];
    const int sides[3] = {1, 1, -1};
    double t = 0.0;
    GiNaC::ex radius;
    for (auto _ : state)
    {
        t += 0.01;
        GiNaC::matrix A(3, 3), h(3, 1);
        for (int i = 0; i < 3; ++i)
        {
            const GiNaC::ex m = GiNaC::sqrt(a[i] * a[i] + b[i] * b[i]);
            A(i, 0) = a[i];
            A(i, 1) = b[i];
            A(i, 2) = -sides[i] * m;
            h(i, 0) = sides[i] * d[i] * m - c[i];
        }
        const GiNaC::ex determinant = A.determinant(GiNaC::determinant_algo::laplace);
        GiNaC::ex x[3];
        for (int j = 0; j < 3; ++j)
        {
            GiNaC::matrix Aj = A;
            for (int i = 0; i < 3; ++i)
                Aj(i, j) = h(i, 0);
            x[j] = Aj.determinant(GiNaC::determinant_algo::laplace) / determinant;
        }
        // The frame's values, substituted once as ours caches them.
        const double la[] = {1, 0, 3}, lb[] = {0, 1, 4}, lc[] = {0, 0, -12.0 + 0.01 * std::sin(t)};
        GiNaC::lst values;
        for (int i = 0; i < 3; ++i)
        {
            values.append(a[i] == la[i]);
            values.append(b[i] == lb[i]);
            values.append(c[i] == lc[i]);
            values.append(d[i] == 0.5);
        }
        for (int j = 0; j < 3; ++j)
            benchmark::DoNotOptimize(GiNaC::evalf(x[j].subs(values)));
        radius = GiNaC::evalf(x[2].subs(values));
    }
    state.counters["radius"] = GiNaC::ex_to<GiNaC::numeric>(radius).to_double();
}
BENCHMARK(BM_CircAtDistancesFromThreeLines_reference)
    ->Name("CircAtDistancesFromThreeLines/reference")
    ->Unit(benchmark::kMicrosecond);
} // namespace

COMPARISON_MAIN()
