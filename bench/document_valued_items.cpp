// The numbers of real-mode measurements: every paint asks GetValue of each radius, distance
// and angle measure on screen, which computes its number from the current figure. 1,000
// measures (a third each radii of circles, distances between points and angles between two
// segments) must answer in under 2 ms.
#include <benchmark/benchmark.h>

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktItems.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"

#include <wx/init.h>

#include <memory>
#include <vector>

namespace
{
KRGObject KnownObject(gobject* object)
{
    object->set_plan_flag(plan_flag::Known, true);
    return KRGObject(object);
}

KRGObject KnownSegment(const KRGObject& a, const KRGObject& b)
{
    auto* segment = new gsegment(a.Get(), b.Get());
    segment->update_line();
    return KnownObject(segment);
}

void GetValueOfThousandRealMeasures(benchmark::State& state)
{
    static wxInitializer toolkit;
    InitDefaultDisplayProperties();
    const ktMeasurementArguments arguments{nullptr, nullptr, ktResultSettings()};
    std::vector<std::shared_ptr<ktItem>> parents;
    std::vector<std::shared_ptr<ktItem>> measures;
    const int triples = 334;
    for (int i = 0; i < triples; ++i)
    {
        auto a = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i, i % 7))));
        auto b = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i + 3, i % 5))));
        auto circle = std::make_shared<ktCircle>(
            KnownObject(new gcircle(a->GetEngineObject().Get(), b->GetEngineObject().Get())));
        measures.push_back(std::make_shared<ktCircleRadiusMeasure>(
            arguments, std::initializer_list<std::weak_ptr<ktItem>>{circle}, ktValueMode::Real));
        measures.push_back(std::make_shared<ktDistanceMeasure>(
            arguments, std::initializer_list<std::weak_ptr<ktItem>>{a, b}, ktValueMode::Real));
        auto c = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i - 2, i % 3 + 4))));
        auto first = std::make_shared<ktLineSegment>(KnownSegment(a->GetEngineObject(), b->GetEngineObject()));
        auto second = std::make_shared<ktLineSegment>(KnownSegment(a->GetEngineObject(), c->GetEngineObject()));
        measures.push_back(std::make_shared<ktAngleMeasure>(
            arguments, vnAngleQuadrant(), std::initializer_list<std::weak_ptr<ktItem>>{first, second},
            ktValueMode::Real));
        parents.insert(parents.end(), {a, b, c, circle, first, second});
    }
    for (auto _ : state)
    {
        double total = 0.0;
        ktResult result;
        for (const auto& measure : measures)
        {
            measure->GetResult(result, 0);
            total += result.status;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(measures.size()));
}
} // namespace

BENCHMARK(GetValueOfThousandRealMeasures)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
