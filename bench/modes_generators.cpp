// The measurement, annotation and construction commands' bodies in a 1,000-item figure (300
// points with their labels, 250 segments and 150 distance constraints, as the view's command
// benchmark has it, plus the few items the commands need): each of the thirty-one records'
// Generate on a selection it takes, the edit included, with what it made taken out again
// outside the timing; and the selection reads every body makes before its edit (the
// classification and one, two or three items, or a point and the other item) from a fresh
// selection list. Goal: the reads under 50 µs.

#include "document/evaluation/ktValue.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "ui/modes/ktModeGeneratorBodies.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewGenerators.h"
#include "ToolkitBenchmark.h"
#include "ViewScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace file_modes_generators
{
constexpr int kPoints = 300;
constexpr int kColumns = 20;
constexpr int kSegments = 250;
constexpr int kDistances = 150;

using Items = std::vector<std::shared_ptr<ktItem>>;

struct Scene : view_benchmark::ViewScene
{
    Items points;
    std::shared_ptr<ktItem> rowSegment;
    std::shared_ptr<ktItem> crossing[2];
    std::shared_ptr<ktItem> circle;
    std::shared_ptr<ktItem> arc;
    std::shared_ptr<ktItem> vector;
    std::shared_ptr<ktItem> triangle[3];
    std::shared_ptr<ktItem> distance;

    Scene()
    {
        RegisterGeneratorBodies(&GetModeGeneratorBodies());
        if (!view)
            return;
        points = AddRowFigure(kPoints, kColumns, kSegments, kDistances);
        // In the middle of the figure: the square of points p, p + 1, p + columns and
        // p + columns + 1 (2 units apart) carries the extra items.
        const int p = 7 * kColumns + 8;
        const auto at = [&](int i) { return points[static_cast<std::size_t>(i)]; };
        rowSegment = document->AddLineSegment(at(p), at(p + 1)).lock();
        crossing[0] = document->AddLineSegment(at(p), at(p + kColumns + 1)).lock();
        crossing[1] = document->AddLineSegment(at(p + 1), at(p + kColumns)).lock();
        circle = document->AddCircle(at(p + 3 * kColumns + 3), at(p + 3 * kColumns + 4)).lock();
        std::weak_ptr<ktItem> start;
        std::weak_ptr<ktItem> end;
        arc = document->AddArc(circle, KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end).lock();
        vector = document->AddVector(at(p + 5 * kColumns), at(p + 5 * kColumns + 1)).lock();
        triangle[0] = document->AddLineSegment(at(p + 2), at(p + 3)).lock();
        triangle[1] = document->AddLineSegment(at(p + 3), at(p + kColumns + 2)).lock();
        triangle[2] = document->AddLineSegment(at(p + kColumns + 2), at(p + 2)).lock();
        distance = document->AddDistanceConstraint(at(p + 2 * kColumns), at(p + 3 * kColumns),
                                                   ktValue(std::wstring(L"2"), 0))
                       .lock();
        // Where a user would have clicked the circle, off the grid's points: its tangent's new
        // point goes there.
        const s_point centre = at(p + 3 * kColumns + 3)->GetPosition();
        circle->storedPosition = s_point(centre.x.value + std::sqrt(2.0), centre.y.value + std::sqrt(2.0));
    }

    void Select(const Items& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
        document->MarkSelectionStale();
    }

    std::set<ktItem*> Present() const
    {
        std::set<ktItem*> items;
        for (const auto& item : document->GetItemSet()->GetItems())
            items.insert(item.get());
        return items;
    }

    // Takes out what was added since, last first.
    void TakeOutSince(const std::set<ktItem*>& before)
    {
        std::vector<std::weak_ptr<ktItem>> made;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (!before.count(item.get()))
                made.push_back(item);
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (!it->expired())
                document->RemoveItem(*it);
    }
};

Scene& TheScene()
{
    return view_benchmark::SharedScene<Scene>();
}

struct Command
{
    const char* id;
    Items (*select)(Scene&);
};

Items TwoPoints(Scene& s)
{
    return {s.points[150], s.points[171]};
}
Items OnePoint(Scene& s)
{
    return {s.points[150]};
}
Items OneSegment(Scene& s)
{
    return {s.rowSegment};
}
Items Crossing(Scene& s)
{
    return {s.crossing[0], s.crossing[1]};
}
Items Circle(Scene& s)
{
    return {s.circle};
}
Items Arc(Scene& s)
{
    return {s.arc};
}
Items Vector(Scene& s)
{
    return {s.vector};
}
Items PointAndLine(Scene& s)
{
    return {s.points[210], s.rowSegment};
}
Items Distance(Scene& s)
{
    return {s.distance};
}
Items Triangle(Scene& s)
{
    return {s.triangle[0], s.triangle[1], s.triangle[2]};
}

// The thirty-one records, each on a selection it takes.
const Command kCommands[] = {
    {"CALC_DISTANCE_REAL", TwoPoints},
    {"CALC_ANGLE_REAL", Crossing},
    {"CALC_CIRCLE_RADIUS_REAL", Circle},
    {"CALC_COORDINATE_REAL", OnePoint},
    {"CALC_SLOPE_REAL", OneSegment},
    {"CALC_AREA_REAL", Circle},
    {"CALC_PERIMETER_REAL", Circle},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", Vector},
    {"CALC_EQUATION_IMPLICIT_REAL", Circle},
    {"MECHANICS_PIN_REACTION_REAL", PointAndLine},
    {"MECHANICS_REACTION_FORCE_REAL", Distance},
    {"MECHANICS_RESULTANT_ACCELERATION_REAL", Distance},
    {"MECHANICS_VELOCITY_ACCELERATION_REAL", OnePoint},
    {"CREATE_DISTANCE_ANNOTATION", Arc},
    {"CREATE_ANGLE_ANNOTATION", Crossing},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", Circle},
    {"CREATE_COORDINATE_ANNOTATION", OnePoint},
    {"CREATE_DIRECTION_ANNOTATION", OneSegment},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", Vector},
    {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", Crossing},
    {"CREATE_CONGRUENCE_ANNOTATION", Triangle},
    {"CREATE_PARALLEL_ANNOTATION", OneSegment},
    {"CREATE_PERPENDICULAR_ANNOTATION", Crossing},
    {"CONSTRUCT_ANGLE_BISECTOR", Crossing},
    {"CONSTRUCT_MIDPOINT", OneSegment},
    {"CONSTRUCT_PERP_BISECTOR", TwoPoints},
    {"CONSTRUCT_PARALLEL", PointAndLine},
    {"CONSTRUCT_PERPENDICULAR", PointAndLine},
    {"CONSTRUCT_INTERSECTION", Crossing},
    {"CONSTRUCT_TANGENT_TO_CURVE", Circle},
    {"CONSTRUCT_POLYGON", Triangle},
};

void Generate(benchmark::State& state, const Command& command)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    const std::unique_ptr<ktDrawView::ItemGenerator> record = ktDrawView::MakeCommandGenerator(command.id);
    if (!record)
    {
        state.SkipWithError("no record");
        return;
    }
    const Items selection = command.select(*scene);
    for (auto _ : state)
    {
        state.PauseTiming();
        scene->Select(selection);
        const std::set<ktItem*> before = scene->Present();
        state.ResumeTiming();
        const std::weak_ptr<ktItem> made = record->Generate(*scene->document);
        state.PauseTiming();
        if (made.expired())
        {
            state.SkipWithError("nothing made");
            break;
        }
        scene->TakeOutSince(before);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(scene->document->GetItemSet()->GetCount());
}

// What a body reads before its edit, from a selection list rebuilt as after a change.
template <int Shape>
void SelectionReads(benchmark::State& state)
{
    Scene* scene = view_benchmark::ReadyScene<Scene>(state);
    if (!scene)
        return;
    const Items selection = Shape == 0   ? Circle(*scene)
                            : Shape == 1 ? Crossing(*scene)
                            : Shape == 2 ? Triangle(*scene)
                                         : PointAndLine(*scene);
    scene->Select(selection);
    std::weak_ptr<ktItem> a;
    std::weak_ptr<ktItem> b;
    std::weak_ptr<ktItem> c;
    for (auto _ : state)
    {
        scene->document->MarkSelectionStale();
        const ktSelectionType type = scene->document->GetSelectionSet();
        bool read = false;
        if constexpr (Shape == 0)
            read = SelectionAllowsCircleRadius(type) && scene->document->GetSelectedItem(a);
        else if constexpr (Shape == 1)
            read = SelectionHasTwoLines(type) && scene->document->GetSelectedItems(a, b);
        else if constexpr (Shape == 2)
            read = SelectionAllowsCongruenceAnnotation(type) && scene->document->GetSelectedItems(a, b, c);
        else
            read = SelectionHasPointAndLine(type) && scene->document->GetSelectedPointAndOther(a, b);
        if (!read)
        {
            state.SkipWithError("the selection did not read");
            break;
        }
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(SelectionReads<0>)->Name("SelectionReads/one_circle")->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectionReads<1>)->Name("SelectionReads/two_lines")->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectionReads<2>)->Name("SelectionReads/three_segments")->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectionReads<3>)->Name("SelectionReads/point_and_line")->Unit(benchmark::kMicrosecond);

const bool kRegistered = [] {
    for (const Command& command : kCommands)
        benchmark::RegisterBenchmark((std::string("Generate/") + command.id).c_str(), Generate, command)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace file_modes_generators

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        double slowest = 0;
        for (const char* shape : {"one_circle", "two_lines", "three_segments", "point_and_line"})
            slowest = std::max(slowest, reporter.Time(std::string("SelectionReads/") + shape));
        const auto items = static_cast<int>(file_modes_generators::TheScene().document->GetItemSet()->GetCount());
        if (slowest > 0)
            std::printf("%d items: the slowest selection read %.2f us (goal 50 us)\n", items, slowest);
    });
}
