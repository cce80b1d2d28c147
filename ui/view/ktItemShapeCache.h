#pragma once

// The hit shapes of the view's last paint, item by item. The record pass of every paint
// empties the cache and files each item's recorder here; picking, highlighting and the
// extents of the drawing then read the shapes of that paint. An item that was never painted
// has no entry and cannot be picked; an item that has gone since keeps its entry until the
// next paint but is never answered.
//
// Queries first compare a rectangle with each entry's bounding box, kept beside the entry,
// so that the pick of one pixel under a thousand items looks at their shapes only where a box
// meets it (every mouse move picks).
//
// Entries hold their own copy of the recorder; copies share the recorded shape objects
// (vnShapeRecorder.h), so a pan moves the cache's copy and nobody else's. Main thread only.

#include "ui/drawing/vnShapeRecorder.h"

#include <wx/gdicmn.h>

#include <map>
#include <memory>
#include <vector>

class ktItem;

class ktItemShapeCache
{
public:
    // A target of a cached item: the item and the id its picture recorded the shapes under.
    struct Target
    {
        std::weak_ptr<ktItem> item;
        int targetId = -1;
    };

    // How FindTargetsInRect selects.
    enum QueryMode
    {
        Touching = 0,
        Contained = 1,
    };

    // Keeps a copy of the shapes under the item, replacing its earlier entry; nothing when the
    // item has gone.
    void Set(const std::weak_ptr<ktItem>& item, const vnShapeRecorder& shapes);
    void Remove(const std::weak_ptr<ktItem>& item);
    void Clear();

    // The item's shapes; false when it has gone or has no entry.
    bool GetShapes(const std::weak_ptr<ktItem>& item, vnShapeRecorder& shapes) const;
    // The item's shapes as filed, without copying them; null when GetShapes answers false.
    // Valid until the cache next changes.
    const vnShapeRecorder* FindShapes(const std::weak_ptr<ktItem>& item) const;
    // The bounding box of the item's shapes, without copying them; false as GetShapes.
    bool GetItemBounds(const std::weak_ptr<ktItem>& item, wxRect& bounds) const;
    // Moves every cached shape by the pixel offset (the view was panned).
    void OffsetAll(int dx, int dy);

    // The targets of live items whose shapes under the target's id touch the rectangle.
    std::vector<Target> FindTouching(const wxRect& rect) const;
    // The targets of live items whose shapes' bounding box lies wholly inside the rectangle.
    std::vector<Target> FindContained(const wxRect& rect) const;
    // FindContained for mode 1 (Contained), FindTouching for any other mode.
    std::vector<Target> FindTargetsInRect(const wxRect& rect, int mode) const;

    // The union of the bounds of every entry filed since the last Clear; empty when none.
    wxRect GetBounds() const { return bounds_; }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry
    {
        vnShapeRecorder shapes;
        wxRect bounds;
    };

    using Entries = std::map<std::weak_ptr<ktItem>, Entry, std::owner_less<std::weak_ptr<ktItem>>>;
    Entries entries_;
    // The entries of the paint before the last Clear, never answered: Set takes an item's
    // entry back from here to reuse its storage, and the next Clear drops what is left.
    Entries spare_;
    wxRect bounds_;
};
