// A figure of 200 applied forces (a force vector, a magnitude along a vector and a friction
// force, in turn) and 50 applied torques on segments, painted as the view paints them on a
// smoothed context: each force a filled straight arrow and its value label, each torque two
// filled curved arrows and its label, every part under its own target. Goal: a paint under
// 5 ms. A second run paints the arrows alone (no label), to show the filled polygons' share.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/Engine.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAppliedForceImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kForces = 200;
constexpr int kTorques = 50;
constexpr int kColumns = 25;
// World millimetres between the cells.
constexpr double kCell = 16.0;

struct Figure
{
    std::vector<std::shared_ptr<ktItem>> parents;
    std::vector<std::shared_ptr<ktAppliedForce>> forces;
    std::vector<std::shared_ptr<ktAppliedTorque>> torques;
};

KRGObject PointAt(double x, double y)
{
    return KRGObject(new gpoint(s_point(x, y)));
}

s_point CellOrigin(int i)
{
    return s_point((i % kColumns) * kCell + 5, -(i / kColumns) * kCell - 5);
}

Figure& TheFigure()
{
    static Figure figure = [] {
        StartEngine();
        InitDefaultDisplayProperties();
        Figure made;
        for (int i = 0; i < kForces; ++i)
        {
            const s_point at = CellOrigin(i);
            const double angle = (i * 47 % 360) * 3.141592653589793 / 180;
            const KRGObject start = PointAt(at.x.value, at.y.value);
            const KRGObject end = PointAt(at.x.value + 6 * std::cos(angle), at.y.value + 6 * std::sin(angle));
            auto point = std::make_shared<ktPoint>(end);
            KRGObject object;
            switch (i % 3)
            {
            case 0:
                object = KRGObject(new AppliedForce(
                    end.Get(), SymVector(SymScalar(10 * std::cos(angle)), SymScalar(10 * std::sin(angle)))));
                break;
            case 1:
            {
                auto* vector = new gsegment(start.Get(), end.Get());
                vector->update_line();
                const KRGObject held(vector);
                made.parents.push_back(std::make_shared<ktLineSegment>(held));
                object = KRGObject(new AppliedForceAlongVector(vector, SymScalar(12)));
                break;
            }
            default:
                object = KRGObject(new FrictionForce(end.Get(), SymScalar(3), SymScalar(0)));
                break;
            }
            made.parents.push_back(std::make_shared<ktPoint>(start));
            made.parents.push_back(point);
            made.forces.push_back(std::make_shared<ktAppliedForce>(object, point));
        }
        for (int i = 0; i < kTorques; ++i)
        {
            const s_point at = CellOrigin(kForces + i);
            auto* segment = new gsegment(new gpoint(at), new gpoint(s_point(at.x.value + 8, at.y.value + 3)));
            segment->update_line();
            const KRGObject held(segment);
            auto line = std::make_shared<ktLineSegment>(held);
            made.torques.push_back(std::make_shared<ktAppliedTorque>(
                KRGObject(new AppliedTorque(segment, SymScalar(5 + i), KRReal(5.0 + i))), line));
            made.parents.push_back(line);
        }
        return made;
    }();
    return figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    ktAppliedForceImage forceImage;
    ktAppliedTorqueImage torqueImage;

    Canvas() : PaintSurface(s_point(kColumns * kCell / 2, -((kForces + kTorques) / kColumns) * kCell / 2)) {}
};

// One paint: a drawing context recording every item's parts, as a pick and a paint do.
void Paint(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    rendering_benchmark::DrawRecorded(dc, canvas.forceImage, canvas.zoom, TheFigure().forces);
    rendering_benchmark::DrawRecorded(dc, canvas.torqueImage, canvas.zoom, TheFigure().torques);
}

// The arrows alone, as the images draw them, without the labels.
void PaintArrows(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const auto& force : TheFigure().forces)
    {
        dc.BeginRecording(kWholeItemTarget);
        s_point at;
        if (force->GetParent(0).lock() && force->GetParent(0).lock()->GetLocation(at))
            canvas.forceImage.DrawArrow(&dc, &canvas.zoom, *force, canvas.zoom.WorldToScreen(at), s_vector(1, 0));
        dc.EndRecording();
    }
    const s_vector unit(1.0, 0.0);
    for (const auto& torque : TheFigure().torques)
    {
        dc.BeginRecording(kWholeItemTarget);
        s_point at;
        if (torque->GetParent(0).lock() && torque->GetParent(0).lock()->GetLocation(at))
        {
            const s_point c = canvas.zoom.WorldToScreen(at);
            const double l = 24;
            ktAppliedTorqueImage::DrawTorqueShape(
                &dc, translation_transform(c) * scaling_transform(KRReal(l), KRReal(l)));
            ktAppliedTorqueImage::DrawTorqueShape(&dc, translation_transform(c) *
                                                           scaling_transform(KRReal(-l), KRReal(-l)));
        }
        dc.EndRecording();
    }
}

void PaintForcesAndTorques(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["forces"] = kForces;
    state.counters["torques"] = kTorques;
}
BENCHMARK(PaintForcesAndTorques)->Unit(benchmark::kMillisecond);

void PaintArrowsOnly(benchmark::State& state)
{
    Canvas canvas;
    PaintArrows(canvas);
    for (auto _ : state)
        PaintArrows(canvas);
}
BENCHMARK(PaintArrowsOnly)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintForcesAndTorques");
        const double arrows = reporter.Time("PaintArrowsOnly");
        if (paint > 0 && arrows > 0)
            std::printf("%d forces and %d torques: paint %.2f ms (goal 5 ms); the arrows alone %.2f ms\n", kForces,
                        kTorques, paint, arrows);
    });
}
