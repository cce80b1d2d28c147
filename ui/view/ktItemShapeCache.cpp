#include "ui/view/ktItemShapeCache.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
// The last pixel a rectangle covers, in 64 bits: x plus width may lie past the largest int.
std::int64_t LastCoveredX(const wxRect& r) { return std::int64_t{r.x} + std::max(r.width, 1) - 1; }
std::int64_t LastCoveredY(const wxRect& r) { return std::int64_t{r.y} + std::max(r.height, 1) - 1; }

// Whether the rectangles share a pixel. A box of no width or height (a shape of one pixel
// line recorded with width 0) still counts along its line.
bool Meets(const wxRect& a, const wxRect& b)
{
    return a.x <= LastCoveredX(b) && b.x <= LastCoveredX(a) && a.y <= LastCoveredY(b) && b.y <= LastCoveredY(a);
}

bool Inside(const wxRect& inner, const wxRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           std::int64_t{inner.x} + inner.width <= std::int64_t{outer.x} + outer.width &&
           std::int64_t{inner.y} + inner.height <= std::int64_t{outer.y} + outer.height;
}

void Widen(wxRect& bounds, const wxRect& more)
{
    if (more.width <= 0 && more.height <= 0)
        return;
    bounds = bounds.IsEmpty() ? more : bounds.Union(more);
}
} // namespace

void ktItemShapeCache::Set(const std::weak_ptr<ktItem>& item, const vnShapeRecorder& shapes)
{
    if (item.expired())
        return;
    auto found = entries_.find(item);
    if (found == entries_.end())
    {
        // The entry the item had at the last paint, its storage reused: a big figure's record
        // pass files every item at every paint, mostly with as many shapes as before.
        auto kept = spare_.extract(item);
        found = kept.empty() ? entries_.try_emplace(item).first : entries_.insert(std::move(kept)).position;
    }
    Entry& entry = found->second;
    entry.shapes = shapes;
    entry.bounds = shapes.GetBounds();
    Widen(bounds_, entry.bounds);
}

void ktItemShapeCache::Remove(const std::weak_ptr<ktItem>& item)
{
    entries_.erase(item);
    spare_.erase(item);
}

void ktItemShapeCache::Clear()
{
    spare_.clear();
    std::swap(spare_, entries_);
    bounds_ = wxRect();
}

bool ktItemShapeCache::GetShapes(const std::weak_ptr<ktItem>& item, vnShapeRecorder& shapes) const
{
    if (item.expired())
        return false;
    const auto found = entries_.find(item);
    if (found == entries_.end())
        return false;
    shapes = found->second.shapes;
    return true;
}

const vnShapeRecorder* ktItemShapeCache::FindShapes(const std::weak_ptr<ktItem>& item) const
{
    if (item.expired())
        return nullptr;
    const auto found = entries_.find(item);
    return found == entries_.end() ? nullptr : &found->second.shapes;
}

bool ktItemShapeCache::GetItemBounds(const std::weak_ptr<ktItem>& item, wxRect& bounds) const
{
    if (item.expired())
        return false;
    const auto found = entries_.find(item);
    if (found == entries_.end())
        return false;
    bounds = found->second.bounds;
    return true;
}

void ktItemShapeCache::OffsetAll(int dx, int dy)
{
    for (auto& [item, entry] : entries_)
    {
        entry.shapes.OffsetAll(dx, dy);
        entry.bounds.Offset(dx, dy);
    }
    bounds_.Offset(dx, dy);
}

std::vector<ktItemShapeCache::Target> ktItemShapeCache::FindTouching(const wxRect& rect) const
{
    std::vector<Target> found;
    for (const auto& [item, entry] : entries_)
    {
        if (!Meets(entry.bounds, rect) || item.expired())
            continue;
        for (const int id : entry.shapes.GetHitTargetIds(rect))
            found.push_back({item, id});
    }
    return found;
}

std::vector<ktItemShapeCache::Target> ktItemShapeCache::FindContained(const wxRect& rect) const
{
    std::vector<Target> found;
    for (const auto& [item, entry] : entries_)
    {
        if (!Meets(entry.bounds, rect) || item.expired())
            continue;
        for (const int id : entry.shapes.GetTargetIds())
        {
            const wxRect bounds = entry.shapes.GetTargetBounds(id);
            if ((bounds.width > 0 || bounds.height > 0) && Inside(bounds, rect))
                found.push_back({item, id});
        }
    }
    return found;
}

std::vector<ktItemShapeCache::Target> ktItemShapeCache::FindTargetsInRect(const wxRect& rect, int mode) const
{
    return mode == Contained ? FindContained(rect) : FindTouching(rect);
}
