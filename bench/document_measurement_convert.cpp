// Switching one measurement between symbolic and real in a 2,000-item figure, as the view's
// command does: the measurement is taken out, made again in the other mode through its adding
// edit (whose finder walks every item), takes over the old one's name, style and place, and
// the label attached to it follows. The goal is under 16.7 ms per conversion on the main
// thread, one frame. The symbolic refresh is not the conversion's cost: the timed direction is
// symbolic to real, which a distance measure needs no refresh for; the way back is untimed.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/items/ktItem.h"
#include "document/items/ktLabel.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"

#include <memory>
#include <vector>

namespace
{
// Points with their labels, segments between neighbours and real distance measures between
// pairs of points, to the item count; then the one symbolic measure that is converted, with a
// label attached to it.
struct ConvertedFigure
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;
    std::weak_ptr<ktItem> measure;

    explicit ConvertedFigure(int count)
    {
        {
            ktDocReadGuard reading(&document);
            const int pointCount = count * 2 / 5;
            const int segmentCount = count / 10;
            for (int i = 0; i < pointCount / 2; ++i)
                points.push_back(document.AddPoint(s_point(i, i % 13), KRReal(0.0)));
            for (int i = 0; i < segmentCount; ++i)
                document.AddLineSegment(points[static_cast<std::size_t>(i)],
                                        points[static_cast<std::size_t>(i + 1)]);
            const std::size_t last = points.size() - 1;
            for (std::size_t gap = 1, i = 0; static_cast<int>(document.GetItemSet()->GetCount()) < count - 2; ++i)
            {
                if (i + gap >= last)
                {
                    i = 0;
                    ++gap;
                }
                document.AddDistanceMeasure(points[i], points[i + gap], ktValueMode::Real, nullptr, nullptr, false);
            }
            measure = document.AddDistanceMeasure(points.front(), points.back(), ktValueMode::Symbolic, nullptr,
                                                  nullptr, false);
            auto label = std::make_shared<ktLabel>();
            label->SetParent(measure, 0);
            document.GetItemSet()->Add(label);
        }
        document.ResolveConstraints();
    }

    // Converts the measure; the handle follows its replacement through the label.
    void ConvertSelected()
    {
        const std::shared_ptr<ktItem> held = measure.lock();
        const std::vector<std::weak_ptr<ktItem>> attached = document.GetItemsAttachedTo(held);
        document.ConvertMeasurementKeepingAttachments(held);
        // The label's new parent is the new measure.
        for (const auto& handle : attached)
            if (const auto label = std::dynamic_pointer_cast<ktLabel>(handle.lock()))
                measure = label->GetParent(0);
    }
};

void BM_ConvertMeasurementToReal(benchmark::State& state)
{
    StartDocumentEditsOnce();
    ConvertedFigure figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        figure.ConvertSelected();
        state.PauseTiming();
        const std::shared_ptr<ktItem> made = figure.measure.lock();
        if (!made || made->GetValueMode() != ktValueMode::Real)
            state.SkipWithError("the measure was not converted");
        else
            figure.ConvertSelected();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
}
} // namespace

BENCHMARK(BM_ConvertMeasurementToReal)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
