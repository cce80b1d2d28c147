#pragma once

// Engine objects and a lookup for item tests: points and segments made straight from the
// constraint graph's classes, marked known as the planner would mark them.

#include "document/items/ktItem.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/LineVertices.h"

#include <map>
#include <memory>

inline KRGObject Known(KRGObject object, bool known = true)
{
    object->set_plan_flag(plan_flag::Known, known);
    return object;
}

inline KRGObject MakePoint(double x, double y, bool known = true)
{
    return Known(KRGObject(new gpoint(s_point(x, y))), known);
}

inline KRGObject MakeSegment(const KRGObject& a, const KRGObject& b)
{
    auto* segment = new gsegment(a.Get(), b.Get());
    segment->update_line();
    return Known(KRGObject(segment));
}

inline KRGObject MakeVector(const KRGObject& a, const KRGObject& b)
{
    auto* vector = new gvector(a.Get(), b.Get());
    vector->update_line();
    return Known(KRGObject(vector));
}

// The document's lookup, from the objects the test registered.
class MapLookup : public ktItem::ItemLookup
{
public:
    void Register(const std::shared_ptr<ktItem>& item)
    {
        if (const KRGObject object = item->GetEngineObject())
            owners[object.Get()] = item;
    }
    std::weak_ptr<ktItem> FindItem(const gobject* object) const override
    {
        const auto found = owners.find(object);
        return found == owners.end() ? std::weak_ptr<ktItem>() : found->second;
    }

private:
    std::map<const gobject*, std::weak_ptr<ktItem>> owners;
};
