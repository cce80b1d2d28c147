// Placements: one paint asks the position of every attached item. 10,000 labels, half of them
// placed at an offset from a point (ktPointAttachment), half on a curve at a parameter
// (ktCurveAttachment): on circles, the curves of arcs, whose arc-length labels are what curve
// attachments place; the pass must stay under 2 ms and allocate nothing. The same on points
// only, on circles only and on conics only, whose engine point-at-parameter composes the
// conic's placement transform at every call.
#include <benchmark/benchmark.h>

#include "PlacementPass.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktItems.h"
#include "document/items/ktPointAttachment.h"
#include "engine/Engine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphFlags.h"
#include "engine/symgeom/SymCircles.h"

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

enum Figure { PointsAndCircles, Points, Circles, Conics };

void PositionsOfTenThousandAttachedItems(benchmark::State& state)
{
    static wxInitializer toolkit;
    StartEngine();
    InitDefaultDisplayProperties();
    const auto figure = static_cast<Figure>(state.range(0));
    const int count = figure == PointsAndCircles ? 5000 : 10000;
    const bool onPoints = figure == PointsAndCircles || figure == Points;
    const bool onCircles = figure == PointsAndCircles || figure == Circles;
    std::vector<std::shared_ptr<ktItem>> parents;
    std::vector<std::shared_ptr<ktAttachedItem>> items;
    for (int i = 0; i < count; ++i)
    {
        auto point = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i, i % 7))));
        auto pointLabel = std::make_shared<ktLabel>();
        pointLabel->SetParent(point, 0);
        auto offset = std::make_shared<ktPointAttachment>();
        offset->offset = s_vector(2.0, -1.0);
        pointLabel->SetBehavior(offset);

        const s_point centre(i, -i % 11);
        std::shared_ptr<ktItem> curve;
        if (figure == Conics)
            curve = std::make_shared<ktConic>(KnownObject(new gellipse(
                s_ellipse(centre, centre + s_vector(3.0 + i % 5, 0.0), centre + s_vector(0.0, 2.0), kind_ellipse))));
        else
        {
            const KRGObject middle = KnownObject(new gpoint(centre));
            const KRGObject rim = KnownObject(new gpoint(centre + s_vector(3.0, 1.0)));
            curve = std::make_shared<ktCircle>(KnownObject(new SymGCircle(nullptr, middle.Get(), rim.Get())));
        }
        auto curveLabel = std::make_shared<ktLabel>();
        curveLabel->SetParent(curve, 0);
        auto onCurve = std::make_shared<ktCurveAttachment>();
        onCurve->parameter = KRReal(0.001 * i);
        onCurve->offset = s_vector(0.5, 0.5);
        curveLabel->SetBehavior(onCurve);

        if (onPoints)
        {
            parents.push_back(point);
            items.push_back(pointLabel);
        }
        if (!onPoints || onCircles)
        {
            parents.push_back(curve);
            items.push_back(curveLabel);
        }
    }
    TimePlacementPass(state, items);
}
} // namespace

BENCHMARK(PositionsOfTenThousandAttachedItems)->Arg(PointsAndCircles)->Arg(Points)->Arg(Circles)->Arg(Conics)->Unit(benchmark::kMillisecond);
