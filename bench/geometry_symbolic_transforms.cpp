// Symbolic geometry values under load: a point and a line carried through 20 rotations and
// reflections in turn (the expression grows with every map; the builders' short-cuts on 0
// and 1 keep it from growing faster), and the implicitization of two classic curves (the
// circle through the tangent of half the angle, the cusp through the resultant), each
// expected well under a second.
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/SymParametricCurve.h"
#include "engine/geometry/SymTransform.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

namespace {

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

// The distinct nodes of an expression graph (shared sub-graphs counted once), against
// NodeCount, which counts every occurrence in the tree.
class DistinctNodes : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override { nodes.insert(handle.Node()); }
    std::set<RValue*> nodes;
};

int DistinctNodeCount(std::vector<SymScalar> expressions)
{
    DistinctNodes walk;
    for (SymScalar& e : expressions)
        walk.Apply(e);
    return static_cast<int>(walk.nodes.size());
}

// Ten rotations about symbolic centres by symbolic angles, each followed by a reflection in a
// line with a unit normal given by an angle.
std::vector<SymTransform> TwentyMaps()
{
    std::vector<SymTransform> maps;
    for (int i = 0; i < 10; ++i)
    {
        std::wstring k = std::to_wstring(i);
        SymVector centre(Variable(L"p" + k, 0.1 * i), Variable(L"q" + k, -0.2 * i));
        maps.push_back(MakeRotationTransform(Variable(L"w" + k, 0.3 + 0.1 * i), centre));
        SymScalar phi = Variable(L"f" + k, 0.2 * i);
        SymLine mirror(cos(phi), sin(phi), Variable(L"c" + k, 1.0 + i), true);
        maps.push_back(MakeReflectionTransform(mirror, nullptr));
    }
    return maps;
}

// The point and the line after every map in turn.
void ApplyAll(const std::vector<SymTransform>& maps, SymPoint& point, SymLine& line)
{
    for (const SymTransform& map : maps)
    {
        point = map.Apply(point);
        line = map.ApplyToLine(line);
    }
}

void TwentyRotationsAndReflections(benchmark::State& state)
{
    StartEngine();
    const std::vector<SymTransform> maps = TwentyMaps();
    SymPoint start(Variable(L"x", 1.0), Variable(L"y", 2.0));
    SymLine startLine(Variable(L"a", 1.0), Variable(L"b", 2.0), Variable(L"c", 3.0));
    for (auto _ : state)
    {
        SymPoint point = start;
        SymLine line = startLine;
        ApplyAll(maps, point, line);
        benchmark::DoNotOptimize(point);
    }
    // The sizes, once: counting every occurrence in the tree takes far longer than the maps.
    SymPoint point = start;
    SymLine line = startLine;
    ApplyAll(maps, point, line);
    state.counters["point tree nodes"] = point.GetX().NodeCount() + point.GetY().NodeCount();
    state.counters["line tree nodes"] = line.GetA().NodeCount() + line.GetB().NodeCount() + line.GetC().NodeCount();
    state.counters["distinct nodes"] =
        DistinctNodeCount({point.GetX(), point.GetY(), line.GetA(), line.GetB(), line.GetC()});
}

void ImplicitizeCurve(benchmark::State& state, bool circle)
{
    StartEngine();
    SymScalar t = Variable(L"t", 0.3);
    SymParametricCurve curve = circle ? SymParametricCurve(cos(t), sin(t), t)
                                      : SymParametricCurve(pow(t, SymScalar(2)), pow(t, SymScalar(3)), t);
    for (auto _ : state)
    {
        SymScalar result;
        bool found = curve.Implicitize(result);
        benchmark::DoNotOptimize(found);
    }
}

void ImplicitizeCircle(benchmark::State& state)
{
    ImplicitizeCurve(state, true);
}

void ImplicitizeCusp(benchmark::State& state)
{
    ImplicitizeCurve(state, false);
}

} // namespace

BENCHMARK(TwentyRotationsAndReflections)->Unit(benchmark::kMillisecond);
BENCHMARK(ImplicitizeCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(ImplicitizeCusp)->Unit(benchmark::kMillisecond);
