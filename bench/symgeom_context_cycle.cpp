// One resolve cycle of the symbolic context on a figure of 50 free points: each point is
// placed from the origin point (a distance and a direction angle), a result holding every
// direction angle is reported (one deep search per angle, entering the intermediate
// definitions), the pins are released and the context is refreshed. Expected under 5 ms.

#include "engine/Engine.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/CircVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"

#include "SymBenchObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
void BM_PlaceFiftyPointsReportAndRefresh(benchmark::State& state)
{
    StartEngine();
    std::vector<KRGObject> points;
    for (int i = 0; i < 50; ++i)
        points.emplace_back(new BenchPoint(s_point(std::cos(0.37 * i) * (1 + i), std::sin(0.37 * i) * (1 + i))));
    SymbolicContext context(nullptr);
    for (auto _ : state)
    {
        for (const KRGObject& p : points)
            context.AssignPointVariables(p);
        SymScalar result(0);
        for (const KRGObject& p : points)
        {
            // Each coordinate wrapped as the constructions name their sub-results.
            const SymScalar y = context.IntroduceAngleVariable(GetSymGeomObj(p.Get())->GetPoint().GetY(), 0);
            result = result + y;
        }
        context.ReportResult(result);
        context.UpdateNumericValues();
        context.Refresh();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PlaceFiftyPointsReportAndRefresh)->Unit(benchmark::kMillisecond);
} // namespace
