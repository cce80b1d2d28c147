// The tangent and the offset curve of an ellipse given by its axes and then rotated and moved
// by free variables, read through the conic's curve part: once with the engine's symbolic
// context (the offset curve names the normal and the point, the way the engine runs), once
// without one. The counters give the size of the tangent's coefficients and of the offset
// curve's coordinates, each with the definitions of the intermediates they reach counted once.

#include "bench/SymbolicNodes.h"
#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymbolicContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(name, KRReal(value), false);
}

struct Results
{
    std::vector<SymScalar> tangent;
    std::vector<SymScalar> offset;
};

// The ellipse about (1, 2) with semi-axes a and b, turned by w and moved by (p, q).
Results TangentAndOffset(SymGeometryAlgorithms& algorithms)
{
    SymEllipse conic(&algorithms, SymPoint(SymScalar(1), SymScalar(2)),
                     SymPoint(SymScalar(1) + Variable(L"a", 3.0), SymScalar(2)), pow(Variable(L"b", 2.0), SymScalar(2)),
                     SymConicKind::Ellipse);
    conic.Transform(MakeRotationTransform(Variable(L"w", 0.7), SymVector(SymScalar(0), SymScalar(0))));
    conic.Transform(MakeTranslationTransform(SymVector(Variable(L"p", 1.0), Variable(L"q", -2.0))));
    SymGBasicEllipse part(&algorithms);
    part.SetEllipse(conic);
    const SymScalar t = Variable(L"t", 0.4);
    const SymLine tangent = part.TangentAtParameter(t);
    const SymParametricCurve offset = part.OffsetCurve(t, Variable(L"s", 0.5));
    return {{tangent.GetA(), tangent.GetB(), tangent.GetC()}, {offset.GetX(), offset.GetY()}};
}

void TangentAndOffsetCurve(benchmark::State& state, bool withContext)
{
    StartEngine();
    constraint_engine engine;
    auto makeContext = [&] { return std::make_unique<SymbolicContext>(nullptr, &engine); };
    for (auto _ : state)
    {
        auto context = makeContext();
        SymGeometryAlgorithms algorithms(withContext ? context.get() : nullptr);
        Results results = TangentAndOffset(algorithms);
        benchmark::DoNotOptimize(results);
    }
    auto context = makeContext();
    SymGeometryAlgorithms algorithms(withContext ? context.get() : nullptr);
    const Results results = TangentAndOffset(algorithms);
    state.counters["tangent nodes"] = symbolic_nodes::NodesWithDefinitions(results.tangent);
    state.counters["offset nodes"] = symbolic_nodes::NodesWithDefinitions(results.offset);
}

void WithContext(benchmark::State& state)
{
    TangentAndOffsetCurve(state, true);
}

void WithoutContext(benchmark::State& state)
{
    TangentAndOffsetCurve(state, false);
}

} // namespace

BENCHMARK(WithContext)->Unit(benchmark::kMicrosecond);
BENCHMARK(WithoutContext)->Unit(benchmark::kMicrosecond);
