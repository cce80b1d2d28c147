// Speed of the exact polygon measures. A closed chain of 200 pieces runs round 200 points on
// a circle of radius 100, each point's coordinates two free variables of the context; the
// pieces take turns: an arc of a circle about the origin (an exact sector term), the unrealised
// part of an open n-gon whose count is a variable (the long way round), one side of a regular
// hexagon with a plain count, and a straight piece.
//
//   polygon_200/symbolic   builds the area and the perimeter as expressions (what a new
//                          measurement costs);
//   polygon_200/numeric    the graph's numeric area and perimeter (each curved piece reads the
//                          cached value of its symbolic term, so it builds them too);
//   polygon_200/reevaluate recomputes the numbers of the built area and perimeter after every
//                          variable moved (what a drag frame costs once the measure exists).
//
// The summed term of an approximation: the perimeter of a closed 1,000-sample approximation of
// a circle whose count is a variable is one sum node over k; its number iterates the 1,000
// chords. sum_1000/ours recomputes that number; sum_1000/reference evaluates the same summand
// with the algebra library at each k and adds the 1,000 numbers.

#include "Comparison.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kPieces = 200;
constexpr int kSamples = 1000;
constexpr double kRadius = 100.0;

// The objects go before the graph, the graph before the context.
struct PolygonFigure
{
    SymbolicContext context{nullptr};
    constraint_engine engine;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<KRGObject> objects;
    SymGCurvilinearPolygon* polygon = nullptr;

    PolygonFigure()
    {
        context.SetEngine(&engine);
        context.Refresh();
        gobject* origin = Add(new SymGPoint(&algorithms, SymPoint(SymScalar(0), SymScalar(0))));
        gobject* rim = Add(new SymGPoint(&algorithms, context.NewFreePoint(s_point(kRadius, 0))));
        gobject* circle = Add(new SymGCircle(&algorithms, origin, rim));
        std::vector<gobject*> points;
        for (int k = 0; k < kPieces; ++k)
        {
            const double t = 2 * std::numbers::pi * k / kPieces;
            points.push_back(Add(new SymGPoint(&algorithms, context.NewFreePoint(s_point(kRadius * std::cos(t), kRadius * std::sin(t))))));
        }
        polygon = static_cast<SymGCurvilinearPolygon*>(Add(new SymGCurvilinearPolygon(&algorithms)));
        for (int k = 0; k < kPieces; ++k)
        {
            gobject* p = points[k];
            gobject* q = points[(k + 1) % kPieces];
            KRGObject side;
            switch (k % 4)
            {
            case 0:
                side = KRGObject(polygon->make_curve_side(p, q, Arc(circle, p, q, k)));
                break;
            case 1:
                side = KRGObject(polygon->make_ngon_side(p, q, Ngon(p, q, context.NewSymbolVariable(KRReal(7.0)))));
                break;
            case 2:
                side = KRGObject(polygon->make_ngon_side(p, q, Ngon(p, q, SymScalar(6))));
                break;
            default:
                side = KRGObject(polygon->make_plain_side(p, q));
            }
            polygon->sides.append(side.Get());
        }
    }
    ~PolygonFigure()
    {
        context.SetEngine(nullptr);
        while (!objects.empty())
            objects.pop_back();
    }

    gobject* Add(gobject* object)
    {
        objects.emplace_back(object);
        engine.add(object);
        return object;
    }
    gobject* Arc(gobject* circle, gobject* p, gobject* q, int k)
    {
        auto* arc = new SymGCurveApproximation(&algorithms, circle, SymScalar(2), false, true);
        Add(arc);
        arc->SetStartParameter(SymScalar(2 * k) * Pi() / SymScalar(kPieces));
        arc->SetEndParameter(SymScalar(2 * (k + 1)) * Pi() / SymScalar(kPieces));
        Add(new gcurve_approximation_point(p, arc, 0));
        Add(new gcurve_approximation_point(q, arc, 1));
        arc->SetHighestIndices(1, 1);
        return arc;
    }
    // An n-gon with p as vertex 0 and q as vertex 1, about a centre of its own.
    gobject* Ngon(gobject* p, gobject* q, const SymScalar& n)
    {
        const s_point a = p->point();
        gobject* centre = Add(new SymGPoint(&algorithms, context.NewFreePoint(s_point(a.x.value * 0.9, a.y.value * 0.9))));
        auto* ngon = new SymGNgon(&algorithms, centre, p, n);
        Add(ngon);
        Add(new gngon_point(p, ngon, 0));
        Add(new gngon_point(q, ngon, 1));
        ngon->SetHighestIndices(1, 1);
        return ngon;
    }
};

void PolygonSymbolic(benchmark::State& state)
{
    PolygonFigure figure;
    for (auto _ : state)
    {
        SymScalar area = figure.polygon->GetArea();
        SymScalar perimeter = figure.polygon->GetPerimeter();
        benchmark::DoNotOptimize(area);
        benchmark::DoNotOptimize(perimeter);
    }
    state.counters["nodes"] = figure.polygon->GetArea().NodeCount() + figure.polygon->GetPerimeter().NodeCount();
}

void PolygonNumeric(benchmark::State& state)
{
    PolygonFigure figure;
    for (auto _ : state)
    {
        KRReal area = figure.polygon->area();
        KRReal perimeter = figure.polygon->perimeter();
        benchmark::DoNotOptimize(area);
        benchmark::DoNotOptimize(perimeter);
    }
}

void PolygonReevaluate(benchmark::State& state)
{
    PolygonFigure figure;
    SymScalar area = figure.polygon->GetArea();
    SymScalar perimeter = figure.polygon->GetPerimeter();
    OrderedSymScalarList variables;
    area.VarList(variables);
    std::vector<SymScalar> moved(variables.begin(), variables.end());
    double step = 0.01;
    for (auto _ : state)
    {
        step = -step;
        for (SymScalar& v : moved)
            v.SetValue(KRReal(v.CachedValue().value + step));
        area.ReevaluateReals();
        perimeter.ReevaluateReals();
        benchmark::DoNotOptimize(area.CachedValue());
        benchmark::DoNotOptimize(perimeter.CachedValue());
    }
    state.counters["variables"] = static_cast<double>(moved.size());
}

// ---------------------------------------------------------------------------------------
// The summed term

struct SumFigure
{
    SymbolicContext context{nullptr};
    constraint_engine engine;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<KRGObject> objects;
    SymScalar n;
    SymScalar sum;

    SumFigure()
    {
        context.SetEngine(&engine);
        context.Refresh();
        gobject* origin = Add(new SymGPoint(&algorithms, SymPoint(SymScalar(0), SymScalar(0))));
        gobject* rim = Add(new SymGPoint(&algorithms, context.NewFreePoint(s_point(kRadius, 0))));
        gobject* circle = Add(new SymGCircle(&algorithms, origin, rim));
        n = context.NewSymbolVariable(KRReal(static_cast<double>(kSamples)));
        auto* chain = new SymGCurveApproximation(&algorithms, circle, n, false, false);
        Add(chain);
        chain->SetStartParameter(SymScalar(0));
        chain->SetParameterStep(SymScalar(2) * Pi() / n);
        // From the end point round to sample 0: the whole chain, one sum over k.
        sum = chain->GetLength(-1, 0);
    }
    ~SumFigure()
    {
        context.SetEngine(nullptr);
        while (!objects.empty())
            objects.pop_back();
    }
    gobject* Add(gobject* object)
    {
        objects.emplace_back(object);
        engine.add(object);
        return object;
    }
};

void SumOurs(benchmark::State& state)
{
    SumFigure figure;
    const double expected = 2 * kSamples * kRadius * std::sin(std::numbers::pi / kSamples);
    for (auto _ : state)
    {
        figure.sum.ReevaluateReals();
        benchmark::DoNotOptimize(figure.sum.CachedValue());
    }
    if (std::fabs(figure.sum.CachedValue().value - expected) > 1e-6)
        state.SkipWithError("the summed length is not the polygon's perimeter");
}

// The same summand, |P(k + 1) - P(k)| with P(k) = r (cos(2 pi k / n), sin(2 pi k / n)), at
// each k through the reference library.
void SumReference(benchmark::State& state)
{
    const GiNaC::symbol k("k");
    const GiNaC::symbol n("n");
    const GiNaC::symbol r("r");
    auto x = [&](const GiNaC::ex& j) { return r * GiNaC::cos(2 * GiNaC::Pi * j / n); };
    auto y = [&](const GiNaC::ex& j) { return r * GiNaC::sin(2 * GiNaC::Pi * j / n); };
    const GiNaC::ex summand = GiNaC::sqrt(GiNaC::pow(x(k + 1) - x(k), 2) + GiNaC::pow(y(k + 1) - y(k), 2));
    const double expected = 2 * kSamples * kRadius * std::sin(std::numbers::pi / kSamples);
    double total = 0.0;
    for (auto _ : state)
    {
        total = 0.0;
        const GiNaC::ex bound = summand.subs(GiNaC::lst{n == kSamples, r == kRadius});
        for (int j = 0; j < kSamples; ++j)
            total += GiNaC::ex_to<GiNaC::numeric>(bound.subs(k == j).evalf()).to_double();
        benchmark::DoNotOptimize(total);
    }
    if (std::fabs(total - expected) > 1e-6)
        state.SkipWithError("the reference sum is not the polygon's perimeter");
}

} // namespace

BENCHMARK(PolygonSymbolic)->Name("polygon_200/symbolic")->Unit(benchmark::kMicrosecond);
BENCHMARK(PolygonNumeric)->Name("polygon_200/numeric")->Unit(benchmark::kMicrosecond);
BENCHMARK(PolygonReevaluate)->Name("polygon_200/reevaluate")->Unit(benchmark::kMicrosecond);
BENCHMARK(SumOurs)->Name("sum_1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(SumReference)->Name("sum_1000/reference")->Unit(benchmark::kMicrosecond);

COMPARISON_MAIN();
