// Adding constraints through the facade.
//
// A figure of 500 objects (300 points, 100 lines, 100 circles) takes k constraints through
// the facade's adders, in a mix a user builds: distances between neighbouring points (half of
// them with a variable of their own), points on lines, radii, angles between neighbouring
// lines with a variable, coordinates and perpendicular lines. Every valued adder attaches its
// value and updates the variables; none of them finds the variables restructured, so none
// registers them again. The goal for k = 500 is under 100 ms in total, growing linearly with
// k (compare the three counts).

#include "engine/Engine.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

struct Figure
{
    std::vector<KRGObject> points;
    std::vector<KRGObject> lines;
    std::vector<KRGObject> circles;
};

constexpr int kFigureSize = 500;

Figure MakeFigure(Corvane& facade)
{
    Figure figure;
    const int fifth = kFigureSize / 5;
    for (int i = 0; i < 3 * fifth; ++i)
        figure.points.push_back(facade.AddPoint(SymScalar(3.0 * i), SymScalar(1.0 + (i % 7)), false));
    for (int i = 0; i < fifth; ++i)
        figure.lines.push_back(facade.AddLine(SymScalar(1.0), SymScalar(0.1 * (i + 1)), SymScalar(-2.0 * i), false));
    for (int i = 0; i < fifth; ++i)
        figure.circles.push_back(facade.AddCircle(figure.points[static_cast<std::size_t>(2 * i)],
                                                  figure.points[static_cast<std::size_t>(2 * i + 1)], false));
    return figure;
}

SymScalar Variable(const wchar_t* stem, int i, double value)
{
    return SymScalar(std::wstring(stem) + std::to_wstring(i), KRReal(value), false);
}

// n constraints on the figure; answers how many the guarded add took.
int AddConstraints(Corvane& facade, const Figure& figure, int n)
{
    const int fifth = n / 5;
    const int lines = static_cast<int>(figure.lines.size());
    const int points = static_cast<int>(figure.points.size());
    const auto point = [&](int i) { return figure.points[static_cast<std::size_t>(i)]; };
    const auto line = [&](int i) { return figure.lines[static_cast<std::size_t>(i)]; };
    int added = 0;
    bool took = false;
    // 3/10: distances between neighbouring points, every other one with a variable.
    for (int i = 0; i + 1 < points && i < 3 * n / 10; ++i)
    {
        const SymScalar value = i % 2 == 0 ? SymScalar(3.0) : Variable(L"d", i, 3.0);
        facade.AddDistance(point(i), point(i + 1), value, took);
        added += took;
    }
    // 1/5: points on lines.
    for (int i = 0; i < fifth; ++i)
    {
        facade.AddIncidence(line(i % lines), point(points - 1 - i), took);
        added += took;
    }
    // 1/5: radii.
    for (int i = 0; i < fifth; ++i)
    {
        facade.AddRadius(figure.circles[static_cast<std::size_t>(i % lines)], SymScalar(1.0 + i % 3), took);
        added += took;
    }
    // 1/10: angles between neighbouring lines, each with its variable.
    for (int i = 0; i + 1 < lines && i < n / 10; ++i)
    {
        facade.AddAngle(line(i), line(i + 1), Variable(L"a", i, 10.0), 1, 1, true, took);
        added += took;
    }
    // 1/10: coordinates.
    for (int i = 0; i < n / 10; ++i)
    {
        facade.AddCoordinates(point(i), SymScalar(3.0 * i), SymScalar(1.0), took);
        added += took;
    }
    // 1/10: perpendicular lines, from the far half of the lines.
    for (int i = 0; i < n / 10 && lines - 1 - i > n / 10; ++i)
    {
        facade.AddPerpendicularConstraint(line(lines - 1 - i), line(i), took);
        added += took;
    }
    return added;
}

void BM_AddConstraintsToAFigure(benchmark::State& state)
{
    StartEngine();
    const int n = static_cast<int>(state.range(0));
    int added = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto facade = std::make_unique<Corvane>();
        const Figure figure = MakeFigure(*facade);
        facade->UpdateVariables(false);
        state.ResumeTiming();
        added = AddConstraints(*facade, figure, n);
        state.PauseTiming();
        facade.reset();
        state.ResumeTiming();
    }
    state.counters["added"] = added;
}
BENCHMARK(BM_AddConstraintsToAFigure)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
