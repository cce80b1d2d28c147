// The intersection and transformed-copy costs that a user feels.
//
// BM_CanAddIntersectionTwoThousandItems asks whether a circle and a segment of a figure of
// 2,000 items can still get a crossing, as the command availability does on every selection
// change: one walk over every item. The goal is under 1 ms per question.
//
// BM_ReflectTwoHundredPoints reflects 200 labelled points in a line in one named step, as the
// reflection tool does: the engine's images with their items and labels, the pairs recorded,
// the marks cleared and the figure solved when the step closes. The goal is under 100 ms.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"

#include <memory>
#include <vector>

namespace
{
// 300 segments and 100 circles, each with its two points and their labels: 2,000 items.
struct CrowdedFigure
{
    ktDoc document;
    std::weak_ptr<ktItem> circle;
    std::weak_ptr<ktItem> segment;

    CrowdedFigure()
    {
        ktDocEditGuard bracket(&document, "Build");
        ktDocResolveConstraints suspension(&document);
        for (int k = 0; k < 300; ++k)
        {
            const auto a = document.AddPoint(s_point(k, 0), KRReal(0.0));
            const auto b = document.AddPoint(s_point(k, 1), KRReal(0.0));
            const auto made = document.AddLineSegment(a, b);
            if (k == 0)
                segment = made;
        }
        for (int k = 0; k < 100; ++k)
        {
            const auto c = document.AddPoint(s_point(k, 10), KRReal(0.0));
            const auto p = document.AddPoint(s_point(k + 0.5, 10), KRReal(0.0));
            const auto made = document.AddCircle(c, p);
            if (k == 0)
                circle = made;
        }
    }
};

void BM_CanAddIntersectionTwoThousandItems(benchmark::State& state)
{
    StartDocumentEditsOnce();
    CrowdedFigure figure;
    const auto circle = figure.circle.lock();
    const auto segment = figure.segment.lock();
    if (!circle || !segment)
    {
        state.SkipWithError("the figure was not made");
        return;
    }
    const KRGObject a = circle->GetEngineObject();
    const KRGObject b = segment->GetEngineObject();
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.document.CanAddIntersection(a, b));
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
}

void BM_ReflectTwoHundredPoints(benchmark::State& state)
{
    StartDocumentEditsOnce();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = std::make_unique<ktDoc>();
        std::vector<std::weak_ptr<ktItem>> points;
        std::weak_ptr<ktItem> mirror;
        {
            ktDocEditGuard bracket(document.get(), "Build");
            ktDocResolveConstraints suspension(document.get());
            for (int k = 0; k < 200; ++k)
                points.push_back(document->AddPoint(s_point(1 + k % 20, k / 20), KRReal(0.0)));
            mirror = document->AddLineInfinite(s_line(s_vector(1, 0), s_point(0, 0)), {});
        }
        state.ResumeTiming();
        {
            ktDocEditGuard bracket(document.get(), "Reflect");
            ktDocResolveConstraints suspension(document.get());
            if (document->AddReflection(points, mirror).expired())
                state.SkipWithError("the reflection was not made");
            bracket.unchanged = 0;
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_CanAddIntersectionTwoThousandItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReflectTwoHundredPoints)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
