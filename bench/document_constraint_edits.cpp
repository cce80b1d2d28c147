// Adding valued constraints to a 200-point figure, as the user's commands do: each edit opens
// its constraint bracket, makes the engine edge and the item, and ends in one resolution of
// the whole figure when the bracket closes; that resolution is what the user waits for after
// the click. The figure is a zigzag of 200 points (i, i mod 2) joined by 199 segments, each
// at a right angle to the next, so that a distance of sqrt 2 between neighbours and a right
// angle between neighbouring segments are what it already is, and no edit over-determines
// it. One run adds 100 distances and then 100 angles along the chain, 200 edits in all, to a
// figure made afresh untimed. The goal is under 16.7 ms per edit (the counter per_edit).
#include <benchmark/benchmark.h>

#include "bench/DocumentEditStart.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
ktValue Number(double value)
{
    return ktValue(SymExpression(SymScalar(KRReal(value))), 0);
}

constexpr int kPoints = 200;
constexpr int kEdits = 200;

struct Zigzag
{
    ktDoc document;
    std::vector<std::weak_ptr<ktItem>> points;
    std::vector<std::weak_ptr<ktItem>> segments;

    Zigzag()
    {
        {
            ktDocReadGuard reading(&document);
            for (int i = 0; i < kPoints; ++i)
                points.push_back(document.AddPoint(s_point(i, i % 2), KRReal(0.0)));
            for (int i = 0; i + 1 < kPoints; ++i)
                segments.push_back(document.AddLineSegment(points[static_cast<std::size_t>(i)],
                                                           points[static_cast<std::size_t>(i + 1)]));
        }
        document.ResolveConstraints();
    }

    // Whether every edit made its constraint.
    bool AddConstraints()
    {
        bool made = true;
        const ktValue side = Number(std::sqrt(2.0));
        const ktValue rightAngle = Number(std::numbers::pi / 2);
        for (std::size_t i = 0; i < kEdits / 2; ++i)
            made &= !document.AddDistanceConstraint(points[i], points[i + 1], side).expired();
        for (std::size_t i = 0; i < kEdits / 2; ++i)
            made &= !document.AddAngleConstraint(vnAngleQuadrant(), segments[i], segments[i + 1], rightAngle).expired();
        made &= document.GetConflictReport() == nullptr;
        return made;
    }
};

void BM_AddDistanceAndAngleConstraints(benchmark::State& state)
{
    StartDocumentEditsOnce();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto figure = std::make_unique<Zigzag>();
        state.ResumeTiming();
        if (!figure->AddConstraints())
            state.SkipWithError("a constraint was not added");
        state.PauseTiming();
        figure.reset();
        state.ResumeTiming();
    }
    state.counters["per_edit"] =
        benchmark::Counter(static_cast<double>(kEdits), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

// One resolution of the figure with all 200 constraints, for comparison with the edits.
void BM_SolveConstrainedFigure(benchmark::State& state)
{
    StartDocumentEditsOnce();
    Zigzag figure;
    if (!figure.AddConstraints())
        state.SkipWithError("a constraint was not added");
    for (auto _ : state)
        figure.document.ResolveConstraints();
}
} // namespace

BENCHMARK(BM_SolveConstrainedFigure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDistanceAndAngleConstraints)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
