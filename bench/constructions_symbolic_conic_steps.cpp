// Size and speed of the symbolic conic steps' closed forms over the engine's own symbolic
// context (which names intermediates as the figure does):
// - the conic through four points and the central conic through two points (a free centre),
//   each with a free pencil parameter, whose points have coordinates of n terms each (a free
//   variable plus n - 1 more): the counters give the nodes of the six coefficients as the
//   conic holds them, the nodes with every intermediate definition counted once, and those
//   per term of input, which naming should keep linear in n;
// - one symbolic conic met with one line by elimination (IntersectQuadraticFormLine), per
//   call, on a conic and a line of free coefficients; the reference library builds the same
//   answer (the line solved for x, put into the conic, the quadratic's coefficients collected
//   and its roots written out) on the same input, and the ratio is printed.
// Every iteration builds the result anew; the context is refreshed between iterations so that
// its name generators start again, as on a drag frame.

#include "Comparison.h"
#include "SymbolicNodes.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/symgeom/SymbolicContext.h"

#include <ginac/ginac.h>

#include <set>
#include <vector>

namespace {

using namespace symbolic_nodes;

// Points of x^2/4 + y^2 = 1 (the last two also stand for mirror images), the conic itself as
// the numeric conic the free parameter starts nearest.
const std::vector<std::array<double, 2>> kOnEllipse = {{2, 0}, {0, 1}, {-1.2, 0.8}, {1.6, -0.6}};
const s_ellipse kEllipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), kind_ellipse);

void BM_ConicThroughFourPoints(benchmark::State& state)
{
    ConicNodes(state, kOnEllipse,
               [](SymGeometryAlgorithms& algorithms, SymbolicContext&, const std::vector<SymPoint>& P) {
                   quadratic_form Q;
                   kEllipse.get_quadratic_form(Q);
                   return algorithms.ConicThroughFourPoints(P[0], P[1], P[2], P[3], Q);
               });
}
BENCHMARK(BM_ConicThroughFourPoints)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_CentralConicThroughTwoPoints(benchmark::State& state)
{
    ConicNodes(state, {kOnEllipse[0], kOnEllipse[1]},
               [](SymGeometryAlgorithms& algorithms, SymbolicContext& context, const std::vector<SymPoint>& P) {
                   const SymPoint C = context.NewFreePoint(s_point(0, 0));
                   return algorithms.CentralConicThroughTwoPoints(C, P[0], P[1], kEllipse);
               });
}
BENCHMARK(BM_CentralConicThroughTwoPoints)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// A conic of six free coefficients, valued at 9 x^2 + 25 y^2 + x y + 2 x - 4 y - 225 = 0, and
// a line a x + b y + c = 0 of free coefficients valued at 2 x + y - 3 = 0 (|a| > |b|: y is
// the free variable of the elimination).
const double kConic[6] = {9, 25, 0.5, 1, -2, -225};
const double kLine[3] = {2, 1, -3};

void IntersectQuadraticFormLineOurs(benchmark::State& state)
{
    SymbolicContext context(nullptr);
    SymGeometryAlgorithms algorithms(&context);
    SymScalar k[6];
    for (int i = 0; i < 6; ++i)
        k[i] = context.NewDistanceVariable(KRReal(kConic[i]));
    const SymScalar a = context.NewDistanceVariable(KRReal(kLine[0]));
    const SymScalar b = context.NewDistanceVariable(KRReal(kLine[1]));
    const SymScalar c = context.NewDistanceVariable(KRReal(kLine[2]));
    const SymQuadraticForm form(&algorithms, k[0], k[1], k[2], k[3], k[4], k[5]);
    int count = 0, nodes = 0;
    for (auto _ : state)
    {
        context.Refresh();
        SymVector P1(SymScalar(0), SymScalar(0)), P2(SymScalar(0), SymScalar(0));
        int fail = 0;
        count = algorithms.IntersectQuadraticFormLine(form, a, b, c, P1, P2, fail);
        benchmark::DoNotOptimize(P1.GetX().CachedValue());
        state.PauseTiming();
        nodes = NodesWithDefinitions({P1.GetX(), P1.GetY(), P2.GetX(), P2.GetY()});
        state.ResumeTiming();
    }
    state.counters["count"] = count;
    state.counters["nodes_with_definitions"] = nodes;
}

void IntersectQuadraticFormLineReference(benchmark::State& state)
{
    using GiNaC::ex;
    const GiNaC::symbol a11("a11"), a22("a22"), a12("a12"), a13("a13"), a23("a23"), a33("a33");
    const GiNaC::symbol a("a"), b("b"), c("c"), y("y");
    int nodes = 0;
    for (auto _ : state)
    {
        // y free: x = (-c - b*y)/a, put into the conic and collected in y.
        const ex x = (-c - b * y) / a;
        const ex conic = a11 * x * x + a22 * y * y + 2 * a12 * x * y + 2 * a13 * x + 2 * a23 * y + a33;
        const ex polynomial = GiNaC::expand(GiNaC::numer(GiNaC::normal(conic)));
        const ex q = polynomial.coeff(y, 2), r = polynomial.coeff(y, 1), s = polynomial.coeff(y, 0);
        const ex root = GiNaC::sqrt(r * r - 4 * q * s);
        const ex y1 = (-r + root) / (2 * q), y2 = (-r - root) / (2 * q);
        const ex x1 = x.subs(y == y1), x2 = x.subs(y == y2);
        benchmark::DoNotOptimize(x1);
        benchmark::DoNotOptimize(x2);
        nodes = static_cast<int>(polynomial.nops());
    }
    state.counters["polynomial_terms"] = nodes;
}

} // namespace

BENCHMARK(IntersectQuadraticFormLineOurs)->Name("intersect_quadratic_form_line/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(IntersectQuadraticFormLineReference)
    ->Name("intersect_quadratic_form_line/reference")
    ->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
