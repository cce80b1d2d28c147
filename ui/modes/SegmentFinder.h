#pragma once

// Finds the segment items both of whose ends are among a set of engine objects: the sides a
// polygon's corners span, for the parent highlight of the polygon's perimeter. Run over every
// item of the document; only segments are looked at.

#include "document/items/ktItemVisitor.h"

#include <memory>
#include <set>
#include <vector>

class gobject;

class SegmentFinder : public ktItemVisitor
{
public:
    explicit SegmentFinder(std::set<const gobject*> ends) : ends_(std::move(ends)) {}

    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;

    // The segments found, in the walk's order.
    std::vector<std::shared_ptr<ktItem>> GetItems() const { return items_; }

private:
    std::set<const gobject*> ends_;
    std::vector<std::shared_ptr<ktItem>> items_;
};
