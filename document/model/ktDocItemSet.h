#pragma once

// A document's items. The set owns them (the priority map, in storage order), finds the item
// that stands for an engine object (the lookup map) and keeps the order they are drawn in.
//
// Storage order is the order in which items entered the set: each gets the next number of a
// sequence of its own set, so walks, the finders' choices and every edit's argument order are
// the same from run to run (the items' addresses are not).
//
// Walks may nest and may remove items. An item whose parent has gone is skipped and dropped
// from the priority map; the drop waits until the outermost walk ends, so a nested walk
// never loses the entry it stands on. Main thread only.
//
// The segments and vectors are also filed under their two ends, so that the search for the
// segment between two points (one per segment the reader adds) meets only the items on those
// ends instead of walking them all. An item's ends are those of its engine object, which a
// segment item takes once and an engine segment never changes (ChangeEngineObject files the
// item again all the same).

#include "document/model/ktDoc.h"
#include "document/model/ktDocDrawOrderList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class ktDoc::ItemSet
{
public:
    ItemSet();
    ItemSet(const ItemSet&) = delete;
    ItemSet& operator=(const ItemSet&) = delete;
    virtual ~ItemSet();

    // Adds the item, drawn in front or just behind the given item; true when the item was
    // registered under its engine object. An empty handle adds nothing.
    bool Add(const std::shared_ptr<ktItem>& item, const std::weak_ptr<ktItem>& before = {});
    // Adds the item, drawn behind the first of the listed items in the drawing order.
    bool Add(const std::shared_ptr<ktItem>& item, const std::vector<std::weak_ptr<ktItem>>& references);
    bool Remove(const std::shared_ptr<ktItem>& item);
    void Clear();
    // Gives the item a new engine object: the mechanics items that refer to the old object
    // are moved to the new one first (OnChangedObjectVisitor), then the item is asked to take
    // it. When it does, the item is found under the new object and no longer under the old
    // one; when it refuses (or the handle holds no item) the answer is false and the lookup
    // is as it was.
    bool ChangeEngineObject(const std::weak_ptr<ktItem>& item, const KRGObject& object);

    std::shared_ptr<ktItem> GetSharedHandle(const ktItem* item) const;
    std::weak_ptr<ktItem> FindItemForObject(const KRGObject& object) const;
    // In the order; a value outside VisitOrder does nothing.
    void Visit(ktItemVisitor& visitor, VisitOrder order);
    // Visits, in storage order, the items that a storage walk would hand to VisitLineSegment
    // or VisitVector and whose ends are the two objects, in either order. The walk's other
    // work (dropping the items whose parent has gone) waits for a full walk.
    void VisitSegmentsBetween(ktItemVisitor& visitor, const KRGObject& end1, const KRGObject& end2);
    // The same for the items a storage walk would hand to VisitCircle whose centre and rim
    // point are the two objects, in that order.
    void VisitCirclesOn(ktItemVisitor& visitor, const KRGObject& centre, const KRGObject& rim);
    // The same for the items a storage walk would hand to VisitDistanceAnnotation,
    // VisitDistanceConstraint or VisitDistanceMeasure whose parents' engine objects are the two
    // objects, in either order. Those ends are the parents', which change without the set
    // knowing, so this index is built at the first call, files the items added after it, and
    // holds until DropDistanceIndex or a change of engine object through the set: the caller
    // keeps it only while no parent changes, as while a document text is read.
    void VisitDistancesBetween(ktItemVisitor& visitor, const KRGObject& end1, const KRGObject& end2);
    void DropDistanceIndex();
    // Visits, in storage order, the items that a storage walk would hand to VisitLineAxis:
    // the axes are looked up at every paint, and a walk of a big figure for its two axes costs
    // as much as a walk that draws. Like the other indexes it leaves the walk's other work to
    // a full walk.
    void VisitAxes(ktItemVisitor& visitor);
    void Arrange(const std::vector<std::weak_ptr<ktItem>>& items, int mode);
    void SortDrawOrder(const ktDrawIndexMap& indices);

    std::size_t GetCount() const { return items_.size(); }
    // How many items ever entered the set; removals leave it unchanged, so a change tells an
    // index over the items that items were added.
    std::uint64_t GetAdditionCount() const { return nextSequence_; }
    const ktDocDrawOrderList& GetDrawOrder() const { return drawOrder_; }
    ktDocDrawOrderList& GetDrawOrder() { return drawOrder_; }
    // The items in storage order.
    std::vector<std::shared_ptr<ktItem>> GetItems() const;

private:
    struct ObjectLess
    {
        bool operator()(const KRGObject& a, const KRGObject& b) const { return a.Get() < b.Get(); }
    };

    // Two ends in address order.
    using EndsKey = std::pair<std::uintptr_t, std::uintptr_t>;

    void Insert(const std::shared_ptr<ktItem>& item);
    void FileEnds(const std::shared_ptr<ktItem>& item, std::uint64_t sequence);
    void UnfileEnds(const std::shared_ptr<ktItem>& item, std::uint64_t sequence);
    void Register(const std::shared_ptr<ktItem>& item, bool& registered);
    void FileDistance(const std::shared_ptr<ktItem>& item, std::uint64_t sequence);
    void PurgeOrphans();
    void UnfileAxis(std::uint64_t sequence);
    void VisitFiled(ktItemVisitor& visitor, const std::map<EndsKey, std::vector<std::uint64_t>>& index,
                    const EndsKey& key);

    // The priority map owns the items, keyed by storage sequence number; the lookup map finds
    // the item of an engine object.
    using ktItemPriorityMap = std::map<std::uint64_t, std::shared_ptr<ktItem>>;
    using ktItemLookupMap = std::map<KRGObject, std::weak_ptr<ktItem>, ObjectLess>;

    ktItemPriorityMap items_;
    std::unordered_map<const ktItem*, std::uint64_t> byAddress_;
    ktItemLookupMap lookup_;
    // Storage sequence numbers of the segments and vectors by their ends, each in storage order.
    std::map<EndsKey, std::vector<std::uint64_t>> byEnds_;
    // Those of the circles by their centre and rim point, in that order.
    std::map<EndsKey, std::vector<std::uint64_t>> byCircleEnds_;
    // Those of the distances by their parents' engine objects, while built. An entry of an
    // item gone stays until the index is dropped: the walk looks each item up again.
    std::map<EndsKey, std::vector<std::uint64_t>> byDistanceEnds_;
    bool distanceIndexBuilt_ = false;
    // Those of the axes, in storage order.
    std::vector<std::uint64_t> axes_;
    ktDocDrawOrderList drawOrder_;
    std::uint64_t nextSequence_ = 0;
    int walkDepth_ = 0;
    // Counts the entries taken out of the priority map, so a walk knows when to look again.
    std::uint64_t erasures_ = 0;
    std::vector<std::uint64_t> orphans_;
};
