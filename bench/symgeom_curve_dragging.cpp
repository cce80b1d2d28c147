// One drag step of a curve defined by expressions, refinement of the drag path included, and
// the nearest point of a parametric curve as the views ask for it on every mouse move. A drag
// step must fit well inside a 16.7 ms frame; the goal is under 2 ms. The "solves" counter is
// the number of parameter solves the step made (at most 31: the direct one and 30 on the path).

#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

// Counts the solves of a drag.
class CountingCurve : public SymGDraggableParametricCurve
{
public:
    using SymGDraggableParametricCurve::SymGDraggableParametricCurve;
    KRReal SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status) override
    {
        ++solves;
        return SymGDraggableParametricCurve::SolveParameterFrom(i, p0, target, status);
    }
    long solves = 0;
};

struct Figure
{
    constraint_engine engine;
    SymbolicContext context{nullptr, &engine};
    SymGeometryAlgorithms algorithms{&context};
    SymScalar t = Variable(L"t", 0.0);

    ~Figure() { context.SetEngine(nullptr); }
};

void DragStep(benchmark::State& state, bool circle)
{
    StartEngine();
    Figure f;
    const SymScalar a = Variable(L"a", 1.0);
    const SymScalar b = Variable(L"b", 1.0);
    KRGObject held(circle ? new CountingCurve(&f.algorithms, a * cos(f.t), a * sin(f.t), f.t, KRReal(0.0),
                                              KRReal(2 * kPi))
                          : new CountingCurve(&f.algorithms, f.t, a * f.t * f.t + b, f.t, KRReal(-5.0), KRReal(5.0)));
    auto& curve = dynamic_cast<CountingCurve&>(*held);
    const s_point start = circle ? s_point(1, 0) : s_point(1, 2);
    const s_point end = circle ? s_point(0, 4) : s_point(1.5, 4);
    const int i = curve.ChooseParameter(end, SymScalarList());
    const KRReal p0 = curve.GetParameterValue(i);
    KRReal value;
    int status = 0;
    for (auto _ : state)
    {
        value = curve.Drag(i, p0, start, end, status);
        benchmark::DoNotOptimize(value);
    }
    state.counters["solves"] = static_cast<double>(curve.solves) / static_cast<double>(state.iterations());
    state.counters["value"] = value.value;
    state.counters["status"] = status;
}

void DragCircleRadius(benchmark::State& state) { DragStep(state, true); }
void DragParabola(benchmark::State& state) { DragStep(state, false); }

// The most a refined drag can cost: the direct solve and 30 on the path (4 levels of halves),
// here 31 solves of the circle's radius towards points along the path.
void DragCircleWorstCase(benchmark::State& state)
{
    StartEngine();
    Figure f;
    const SymScalar a = Variable(L"a", 1.0);
    KRGObject held(new SymGDraggableParametricCurve(&f.algorithms, a * cos(f.t), a * sin(f.t), f.t, KRReal(0.0),
                                                    KRReal(2 * kPi)));
    auto& curve = dynamic_cast<SymGDraggableParametricCurve&>(*held);
    for (auto _ : state)
    {
        for (int k = 1; k <= 31; ++k)
        {
            int status = 0;
            const double s = k / 31.0;
            benchmark::DoNotOptimize(curve.SolveParameterFrom(0, KRReal(1.0), s_point(1 - s, 4 * s), status));
        }
    }
}

// The mouse circles the curve: each move asks for the nearest point of a new position.
void NearestPoint(benchmark::State& state, bool circle)
{
    StartEngine();
    Figure f;
    const SymScalar a = Variable(L"a", 2.0);
    KRGObject held(circle ? new SymGParametricCurve(&f.algorithms, a * cos(f.t), a * sin(f.t), f.t, KRReal(0.0),
                                                    KRReal(2 * kPi))
                          : new SymGParametricCurve(&f.algorithms, f.t, a * f.t * f.t + Variable(L"b", 1.0), f.t,
                                                    KRReal(-5.0), KRReal(5.0)));
    const auto& curve = dynamic_cast<const SymGParametricCurve&>(*held);
    int move = 0;
    for (auto _ : state)
    {
        const double angle = 0.01 * move++;
        KRReal parameter(0.0);
        int status = 0;
        const s_point foot = curve.project_point(s_point(3 * std::cos(angle), 3 * std::sin(angle)), parameter, status);
        benchmark::DoNotOptimize(foot);
    }
}

void NearestPointOfCircle(benchmark::State& state) { NearestPoint(state, true); }
void NearestPointOfParabola(benchmark::State& state) { NearestPoint(state, false); }

} // namespace

BENCHMARK(DragCircleRadius)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragParabola)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragCircleWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(NearestPointOfCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK(NearestPointOfParabola)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
