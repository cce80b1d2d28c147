// The view's commands follow the selection: after each change the document works out, from
// the selection, all 67 command tests at once, about 40 walks over the items with the
// equivalent-item finders. On a 2,000-item figure one recompute must stay under 16.7 ms (one
// frame), so that selecting an item never stalls the window. Between changes the set is only
// copied.
//
// Beside it, a selection drag on a 300-object figure: each mouse move translates the selected
// points and solves the figure (painting is not part of it); the goal is under 16 ms a step.
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/model/ktCommandAvailability.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"

#include <memory>
#include <vector>

namespace
{
// Points with their labels, segments between neighbours and distance measures, to the item
// count, built as the reader builds a stored figure.
struct AvailabilityFigure
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;
    std::vector<std::weak_ptr<ktItem>> segments;

    explicit AvailabilityFigure(int count)
    {
        {
            ktDocReadGuard reading(&document);
            const int pointCount = count * 2 / 5;
            for (int i = 0; i < pointCount / 2; ++i)
                points.push_back(document.AddPoint(s_point(i, i % 13), KRReal(0.0)));
            for (int i = 0; i < count / 10; ++i)
                segments.push_back(document.AddLineSegment(points[static_cast<std::size_t>(i)],
                                                           points[static_cast<std::size_t>(i + 1)]));
            const std::size_t last = points.size() - 1;
            for (std::size_t gap = 2, i = 0; static_cast<int>(document.GetItemSet()->GetCount()) < count; ++i)
            {
                if (i + gap >= last)
                {
                    i = 0;
                    ++gap;
                }
                document.AddDistanceMeasure(points[i], points[i + gap], ktValueMode::Real, nullptr, nullptr, false);
            }
        }
        document.ResolveConstraints();
    }
};

void Recompute(benchmark::State& state, AvailabilityFigure& figure)
{
    ktCommandAvailabilityWords words{};
    for (auto _ : state)
    {
        figure.document.ComputeCommandAvailability();
        figure.document.GetCommandAvailability(words);
        benchmark::DoNotOptimize(words);
    }
    state.counters["items"] = static_cast<double>(figure.document.GetItemSet()->GetCount());
}

// Two points: the distance, midpoint and transformation tests; the pair has no measure, so
// the distance finders walk every item.
void BM_CommandAvailabilityTwoPoints(benchmark::State& state)
{
    StartDocumentEditsOnce();
    AvailabilityFigure figure(static_cast<int>(state.range(0)));
    figure.document.SetSelection({figure.points.front(), figure.points.back()}, true, true);
    Recompute(state, figure);
}

// Two segments: the angle, parallel, perpendicular, distance, congruence and intersection
// tests, the heaviest selection of two.
void BM_CommandAvailabilityTwoLines(benchmark::State& state)
{
    StartDocumentEditsOnce();
    AvailabilityFigure figure(static_cast<int>(state.range(0)));
    figure.document.SetSelection({figure.segments.front(), figure.segments.back()}, true, true);
    Recompute(state, figure);
}

// One segment: the direction, equation, mechanics and annotation tests of one object.
void BM_CommandAvailabilityOneSegment(benchmark::State& state)
{
    StartDocumentEditsOnce();
    AvailabilityFigure figure(static_cast<int>(state.range(0)));
    figure.document.SetSelection({figure.segments[figure.segments.size() / 2]}, true, true);
    Recompute(state, figure);
}

// The view's repeated question between changes: a copy of four words.
void BM_CommandAvailabilityUnchanged(benchmark::State& state)
{
    StartDocumentEditsOnce();
    AvailabilityFigure figure(static_cast<int>(state.range(0)));
    figure.document.SetSelection({figure.points.front(), figure.points.back()}, true, true);
    ktCommandAvailabilityWords words{};
    for (auto _ : state)
    {
        figure.document.GetCommandAvailability(words);
        benchmark::DoNotOptimize(words);
    }
}

// A chain of points joined by segments, each segment with a distance constraint: 300 engine
// objects (points, segments and constraints). A third of the points are selected and dragged
// to and fro, one step per mouse move.
struct DragFigure
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;

    explicit DragFigure(int objects)
    {
        {
            ktDocReadGuard reading(&document);
            const int count = objects / 3 + 1;
            for (int i = 0; i < count; ++i)
                points.push_back(document.AddPoint(s_point(i * 2, (i % 2) * 1.5), KRReal(0.0)));
            for (int i = 0; i + 1 < count; ++i)
            {
                const auto& from = points[static_cast<std::size_t>(i)];
                const auto& to = points[static_cast<std::size_t>(i + 1)];
                document.AddLineSegment(from, to);
                document.AddDistanceConstraint(from, to, ktValue(L"2.5", 0));
            }
        }
        document.ResolveConstraints();
        std::vector<std::weak_ptr<ktItem>> selected;
        for (std::size_t i = 0; i < points.size(); i += 3)
            selected.push_back(points[i]);
        document.SetSelection(selected, true, true);
    }
};

void BM_DragSelectionStep(benchmark::State& state)
{
    StartDocumentEditsOnce();
    DragFigure figure(static_cast<int>(state.range(0)));
    // The drag mode holds one bracket over the whole gesture.
    ktDocEditGuard gesture(&figure.document, "Drag");
    double offset = 0.05;
    for (auto _ : state)
    {
        figure.document.DragSelection(s_point(0, 0), s_point(offset, offset), s_point(0, 0), s_point(0, 0));
        offset = -offset;
    }
    gesture.unchanged = 0;
}
} // namespace

BENCHMARK(BM_CommandAvailabilityTwoPoints)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandAvailabilityTwoLines)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandAvailabilityOneSegment)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandAvailabilityUnchanged)->Arg(2000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DragSelectionStep)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
