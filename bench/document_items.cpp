// Item visibility: one paint asks IsVisible of 10,000 items (points, labels on them, segments
// between them and distance constraints between their ends); the pass must stay well under a
// 16.7 ms frame. Labels and constraints ask their parents in turn, as a paint does.
#include <benchmark/benchmark.h>

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktItems.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"

#include <wx/init.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
class Lookup : public ktItem::ItemLookup
{
public:
    std::weak_ptr<ktItem> FindItem(const gobject* object) const override
    {
        const auto found = owners.find(object);
        return found == owners.end() ? std::weak_ptr<ktItem>() : found->second;
    }
    std::unordered_map<const gobject*, std::weak_ptr<ktItem>> owners;
};

KRGObject KnownObject(gobject* object)
{
    object->set_plan_flag(plan_flag::Known, true);
    return KRGObject(object);
}

void VisibilityPassOfTenThousandItems(benchmark::State& state)
{
    static wxInitializer toolkit;
    InitDefaultDisplayProperties();
    Lookup lookup;
    std::vector<std::shared_ptr<ktItem>> items;
    std::vector<std::shared_ptr<ktPoint>> points;
    const int count = 2500;
    for (int i = 0; i < count; ++i)
    {
        auto point = std::make_shared<ktPoint>(KnownObject(new gpoint(s_point(i, i % 7))));
        lookup.owners[point->GetEngineObject().Get()] = point;
        points.push_back(point);
        items.push_back(point);
        auto label = std::make_shared<ktLabel>();
        label->SetParent(point, 0);
        items.push_back(label);
    }
    for (int i = 0; i < count; ++i)
    {
        const auto& a = points[static_cast<std::size_t>(i)];
        const auto& b = points[static_cast<std::size_t>((i + 1) % count)];
        auto* segment = new gsegment(a->GetEngineObject().Get(), b->GetEngineObject().Get());
        segment->update_line();
        items.push_back(std::make_shared<ktLineSegment>(KnownObject(segment)));
        auto distance = std::make_shared<ktDistanceConstraint>();
        distance->SetParent(a, 0);
        distance->SetParent(b, 1);
        items.push_back(distance);
    }
    for (auto _ : state)
    {
        int visible = 0;
        for (const auto& item : items)
            visible += item->IsVisible(lookup, false) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(items.size()));
}
} // namespace

BENCHMARK(VisibilityPassOfTenThousandItems)->Unit(benchmark::kMillisecond);
