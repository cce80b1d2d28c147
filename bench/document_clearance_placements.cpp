// Clearance placements: one paint asks the position of every distance and angle label. 2,000
// labels in constant-clearance mode, half beside two points (ktTwoPointAttachment, the box
// kept clear of the segment), half about the vertex of two crossing lines
// (ktLineLineAngleAttachment, the box kept clear of the angle's arc): the pass must stay under
// 5 ms. The same on distance labels only and on angle labels only.
#include <benchmark/benchmark.h>

#include "PlacementPass.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktItems.h"
#include "document/items/ktTwoPointAttachment.h"
#include "engine/Engine.h"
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

// A label whose box the placement keeps clear, as a measured value's text would be.
class BoxedLabel : public ktLabel
{
public:
    s_vector GetOffset() const override { return s_vector(12.0, 4.5); }
};

std::shared_ptr<ktLineSegment> Segment(const s_point& a, const s_point& b)
{
    const KRGObject first = KnownObject(new gpoint(a));
    const KRGObject second = KnownObject(new gpoint(b));
    return std::make_shared<ktLineSegment>(KnownObject(new gsegment(first.Get(), second.Get())));
}

enum Labels { DistancesAndAngles, Distances, Angles };

void PositionsOfTwoThousandClearanceLabels(benchmark::State& state)
{
    static wxInitializer toolkit;
    StartEngine();
    InitDefaultDisplayProperties();
    const auto kind = static_cast<Labels>(state.range(0));
    const int count = kind == DistancesAndAngles ? 1000 : 2000;
    std::vector<std::shared_ptr<ktItem>> parents;
    std::vector<std::shared_ptr<ktAttachedItem>> items;
    for (int i = 0; i < count; ++i)
    {
        if (kind != Angles)
        {
            auto a = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i, i % 7))));
            auto b = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i + 5.0 + i % 3, -(i % 5)))));
            auto label = std::make_shared<BoxedLabel>();
            label->SetParent(a, 0);
            label->SetParent(b, 1);
            auto beside = std::make_shared<ktTwoPointAttachment>();
            beside->normalOffset = 1.5;
            beside->alongOffset = 0.5;
            beside->gap = 1.0;
            beside->clampNormal = true;
            label->SetBehavior(beside);
            parents.push_back(a);
            parents.push_back(b);
            items.push_back(label);
        }
        if (kind != Distances)
        {
            const s_point vertex(i, i % 11);
            auto first = Segment(vertex, vertex + s_vector(10.0, 0.1 * (i % 9)));
            auto second = Segment(vertex, vertex + s_vector(-2.0 + i % 4, 10.0));
            auto label = std::make_shared<BoxedLabel>();
            label->SetParent(first, 0);
            label->SetParent(second, 1);
            auto polar = std::make_shared<ktLineLineAngleAttachment>();
            polar->radius = 2.0;
            polar->angleOffset = 0.1 * (i % 5);
            polar->arcRadius = 8.0;
            label->SetBehavior(polar);
            parents.push_back(first);
            parents.push_back(second);
            items.push_back(label);
        }
    }
    TimePlacementPass(state, items);
}
} // namespace

BENCHMARK(PositionsOfTwoThousandClearanceLabels)
    ->Arg(DistancesAndAngles)
    ->Arg(Distances)
    ->Arg(Angles)
    ->Unit(benchmark::kMillisecond);
