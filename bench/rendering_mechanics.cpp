// A figure of 200 masses on points, 50 moments of inertia on segments, 100 reaction measures
// and 50 prescribed velocities and accelerations (motors), painted as the view paints them on
// a smoothed context: each mass a filled disc and its value, each moment a filled capsule of
// two sampled curves and its value, each reaction a filled arrow and its named line, each
// motion two stacked arrow labels; every part recorded under its target. Goal: a paint under
// 5 ms.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "engine/Engine.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktMassMomentImages.h"
#include "ui/rendering/ktMechanicsMeasureImage.h"
#include "ui/rendering/ktVelocityAccelerationImages.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "engine/testing/MechanicsFigure.h"
#include "RenderingBenchmark.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using rendering_benchmark::kHeight;
using rendering_benchmark::kWidth;
constexpr int kMasses = 200;
constexpr int kMoments = 50;
constexpr int kReactions = 100;
constexpr int kMotions = 50;
constexpr int kColumns = 25;
// World millimetres between the cells.
constexpr double kCell = 16.0;

// A measure placed at a fixed world point, as a label the user put there.
class PlacedReaction : public ktReactionForceMeasure
{
public:
    s_point GetAttachmentPoint(int index) const override
    {
        return index == 0 ? place : ktReactionForceMeasure::GetAttachmentPoint(index);
    }
    s_point place{0.0, 0.0};
};

struct Figure
{
    std::unique_ptr<MechanicsFigure> mechanics;
    std::vector<std::shared_ptr<ktItem>> parents;
    std::vector<std::shared_ptr<ktMass>> masses;
    std::vector<std::shared_ptr<ktMoment>> moments;
    std::vector<std::shared_ptr<PlacedReaction>> reactions;
    std::vector<std::shared_ptr<ktVelocityAcceleration>> motions;
};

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
        made.mechanics = std::make_unique<MechanicsFigure>();
        int cell = 0;
        for (int i = 0; i < kMasses; ++i, ++cell)
        {
            const s_point at = CellOrigin(cell);
            const KRGObject point(new gpoint(at));
            auto item = std::make_shared<ktPoint>(point);
            made.parents.push_back(item);
            made.masses.push_back(std::make_shared<ktMass>(
                KRGObject(new MassObject(point.Get(), SymScalar(1 + i % 7), KRReal(1.0 + i % 7))), item));
        }
        for (int i = 0; i < kMoments; ++i, ++cell)
        {
            const s_point at = CellOrigin(cell);
            auto line = rendering_benchmark::SegmentFrom(at.x.value, at.y.value, at.x.value + 8, at.y.value + 3);
            made.parents.push_back(line);
            made.moments.push_back(std::make_shared<ktMoment>(
                KRGObject(new MomentObject(line->GetEngineObject().Get(), SymScalar(2 + i % 5), KRReal(2.0 + i % 5))),
                line));
        }
        for (int i = 0; i < kReactions; ++i, ++cell)
        {
            auto reaction = std::make_shared<PlacedReaction>();
            reaction->place = CellOrigin(cell);
            made.reactions.push_back(reaction);
        }
        for (int i = 0; i < kMotions; ++i, ++cell)
        {
            auto anchor = std::make_shared<PlacedReaction>();
            anchor->place = CellOrigin(cell);
            made.parents.push_back(anchor);
            const KRGObject motor(
                new Motor(made.mechanics->system, KRGObject(), SymScalar(1 + i % 3), SymScalar(0.5 * (i % 4))));
            made.motions.push_back(std::make_shared<ktVelocityAcceleration>(motor, anchor));
        }
        return made;
    }();
    return figure;
}

struct Canvas : rendering_benchmark::PaintSurface
{
    ktMassImage massImage;
    ktMomentImage momentImage;
    ktMechanicsMeasureImage reactionImage;
    ktVelocityAccelerationImage motionImage;

    Canvas()
        : PaintSurface(s_point(kColumns * kCell / 2,
                               -((kMasses + kMoments + kReactions + kMotions) / kColumns) * kCell / 2))
    {
    }
};

void Paint(Canvas& canvas)
{
    vnDC dc(&canvas.smooth);
    dc.clipRect = wxRect(0, 0, kWidth, kHeight);
    const Figure& figure = TheFigure();
    rendering_benchmark::DrawRecorded(dc, canvas.massImage, canvas.zoom, figure.masses);
    rendering_benchmark::DrawRecorded(dc, canvas.momentImage, canvas.zoom, figure.moments);
    rendering_benchmark::DrawRecorded(dc, canvas.reactionImage, canvas.zoom, figure.reactions);
    rendering_benchmark::DrawRecorded(dc, canvas.motionImage, canvas.zoom, figure.motions);
}

void PaintMechanics(benchmark::State& state)
{
    Canvas canvas;
    Paint(canvas);
    for (auto _ : state)
        Paint(canvas);
    state.counters["items"] = kMasses + kMoments + kReactions + kMotions;
}
BENCHMARK(PaintMechanics)->Unit(benchmark::kMillisecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(toolkit_benchmark::App);

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        const double paint = reporter.Time("PaintMechanics");
        if (paint > 0)
            std::printf("%d masses, %d moments, %d reactions and %d motions: paint %.2f ms (goal 5 ms)\n", kMasses,
                        kMoments, kReactions, kMotions, paint);
    });
}
