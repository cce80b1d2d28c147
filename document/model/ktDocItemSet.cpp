// The members of ktDoc::ItemSet: the document's items, their storage order and their walks,
// and the replacement of an item's engine object.

#include "document/model/ktDocItemSet.h"

#include "document/items/ktCircle.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItem.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDocVisitors.h"

#include <algorithm>
#include <iterator>

namespace
{
std::pair<std::uintptr_t, std::uintptr_t> EndsKeyOf(const gobject* end1, const gobject* end2)
{
    const auto a = reinterpret_cast<std::uintptr_t>(end1);
    const auto b = reinterpret_cast<std::uintptr_t>(end2);
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The ends of an item that a storage walk hands to VisitLineSegment or VisitVector, read
// through the same dispatch, so that the items filed are the ones such a walk would test.
// A circle is filed by its centre and rim point, in that order, as the walk's VisitCircle
// would test them.
class SegmentEndsVisitor : public ktItemVisitor
{
public:
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>&) override { Take(item); }
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>&) override { Take(item); }
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>&) override
    {
        const gobject* centre = item.GetCenterPoint();
        const gobject* rim = item.GetRadiusPoint();
        if (!centre || !rim)
            return;
        key = {reinterpret_cast<std::uintptr_t>(centre), reinterpret_cast<std::uintptr_t>(rim)};
        found = true;
        circle = true;
    }

    bool found = false;
    bool circle = false;
    std::pair<std::uintptr_t, std::uintptr_t> key;

private:
    void Take(const ktLineSegment& item)
    {
        const gobject* first = item.GetFirstPointObject();
        const gobject* second = item.GetSecondPointObject();
        if (!first || !second)
            return;
        key = EndsKeyOf(first, second);
        found = true;
    }
};

// The ends of an item that a storage walk hands to one of the distance visits: its parents'
// engine objects, in address order.
class DistanceEndsVisitor : public ktItemVisitor
{
public:
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>&) override { Take(item); }
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>&) override { Take(item); }
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>&) override { Take(item); }

    bool found = false;
    std::pair<std::uintptr_t, std::uintptr_t> key;

private:
    void Take(const ktDistance& item)
    {
        const KRGObject first = item.GetParentEngineObject(0);
        const KRGObject second = item.GetParentEngineObject(1);
        if (!first || !second)
            return;
        key = EndsKeyOf(first.Get(), second.Get());
        found = true;
    }
};
// Whether a storage walk hands the item to VisitLineAxis, read through the same dispatch.
class AxisVisitor : public ktItemVisitor
{
public:
    void VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>&) override { found = true; }

    bool found = false;
};

// Visits the items of the sequences that the set still holds, each whose parents are all there.
// The sequences are a copy and each item is looked up again: the visitor may add or remove items.
template <class Items>
void VisitStillHeld(const Items& items, std::vector<std::uint64_t> sequences, ktItemVisitor& visitor)
{
    for (const std::uint64_t sequence : sequences)
    {
        const auto entry = items.find(sequence);
        if (entry == items.end())
            continue;
        const std::shared_ptr<ktItem> item = entry->second;
        if (!item->HasMissingParent())
            item->Accept(visitor, item);
    }
}
} // namespace

ktDoc::ItemSet::ItemSet() = default;
ktDoc::ItemSet::~ItemSet() = default;

bool ktDoc::ItemSet::Add(const std::shared_ptr<ktItem>& item, const std::weak_ptr<ktItem>& before)
{
    if (!item)
        return false;
    Insert(item);
    // An item is always drawn: when the reference item is not in the drawing order the new
    // one goes in front instead of being left out.
    if (before.expired() || !drawOrder_.InsertBefore(item, before))
        drawOrder_.Append(item);
    bool registered = false;
    Register(item, registered);
    return registered;
}

bool ktDoc::ItemSet::Add(const std::shared_ptr<ktItem>& item, const std::vector<std::weak_ptr<ktItem>>& references)
{
    if (!item)
        return false;
    Insert(item);
    drawOrder_.InsertBeforeFirstOf(item, references);
    bool registered = false;
    Register(item, registered);
    return registered;
}

void ktDoc::ItemSet::Insert(const std::shared_ptr<ktItem>& item)
{
    // An item already in the set keeps its place in storage order.
    if (byAddress_.count(item.get()))
        return;
    const std::uint64_t sequence = nextSequence_++;
    items_.emplace(sequence, item);
    byAddress_.emplace(item.get(), sequence);
    FileEnds(item, sequence);
    if (distanceIndexBuilt_)
        FileDistance(item, sequence);
    AxisVisitor axis;
    item->Accept(axis, item);
    // Numbers only grow: the list stays in storage order.
    if (axis.found)
        axes_.push_back(sequence);
}

void ktDoc::ItemSet::UnfileAxis(std::uint64_t sequence)
{
    axes_.erase(std::remove(axes_.begin(), axes_.end(), sequence), axes_.end());
}

void ktDoc::ItemSet::FileDistance(const std::shared_ptr<ktItem>& item, std::uint64_t sequence)
{
    DistanceEndsVisitor ends;
    item->Accept(ends, item);
    if (!ends.found)
        return;
    std::vector<std::uint64_t>& filed = byDistanceEnds_[ends.key];
    filed.insert(std::lower_bound(filed.begin(), filed.end(), sequence), sequence);
}

void ktDoc::ItemSet::FileEnds(const std::shared_ptr<ktItem>& item, std::uint64_t sequence)
{
    SegmentEndsVisitor ends;
    item->Accept(ends, item);
    if (!ends.found)
        return;
    std::vector<std::uint64_t>& filed = (ends.circle ? byCircleEnds_ : byEnds_)[ends.key];
    filed.insert(std::lower_bound(filed.begin(), filed.end(), sequence), sequence);
}

void ktDoc::ItemSet::UnfileEnds(const std::shared_ptr<ktItem>& item, std::uint64_t sequence)
{
    SegmentEndsVisitor ends;
    item->Accept(ends, item);
    if (!ends.found)
        return;
    auto& index = ends.circle ? byCircleEnds_ : byEnds_;
    const auto found = index.find(ends.key);
    if (found == index.end())
        return;
    std::vector<std::uint64_t>& filed = found->second;
    filed.erase(std::remove(filed.begin(), filed.end(), sequence), filed.end());
    if (filed.empty())
        index.erase(found);
}

void ktDoc::ItemSet::Register(const std::shared_ptr<ktItem>& item, bool& registered)
{
    const KRGObject object = item->GetEngineObject();
    if (!object)
        return;
    lookup_[object] = item;
    registered = true;
}

bool ktDoc::ItemSet::Remove(const std::shared_ptr<ktItem>& item)
{
    if (!item)
        return false;
    if (const KRGObject object = item->GetEngineObject())
    {
        const auto found = lookup_.find(object);
        if (found != lookup_.end() && found->second.lock() == item)
            lookup_.erase(found);
    }
    const auto found = byAddress_.find(item.get());
    if (found != byAddress_.end())
    {
        UnfileEnds(item, found->second);
        UnfileAxis(found->second);
        items_.erase(found->second);
        byAddress_.erase(found);
        ++erasures_;
    }
    drawOrder_.Remove(item);
    return true;
}

bool ktDoc::ItemSet::ChangeEngineObject(const std::weak_ptr<ktItem>& item, const KRGObject& object)
{
    const auto held = item.lock();
    if (!held)
        return false;
    // The items attached to this one change ends with it.
    DropDistanceIndex();
    const KRGObject old = held->GetEngineObject();
    OnChangedObjectVisitor visitor(object, old);
    Visit(visitor, VisitOrder::Storage);
    // Filed again under the ends it has now, whether or not it took the object.
    const auto stored = byAddress_.find(held.get());
    const bool filed = stored != byAddress_.end();
    const std::uint64_t sequence = filed ? stored->second : 0;
    if (filed)
        UnfileEnds(held, sequence);
    const bool taken = held->SetEngineObject(object);
    if (filed)
        FileEnds(held, sequence);
    if (!taken)
        return false;
    if (old)
    {
        // Only the item's own entry: another item filed under the same object keeps its.
        const auto found = lookup_.find(old);
        if (found != lookup_.end() && found->second.lock() == held)
            lookup_.erase(found);
    }
    bool registered = false;
    Register(held, registered);
    return true;
}

void ktDoc::ItemSet::Clear()
{
    lookup_.clear();
    byEnds_.clear();
    byCircleEnds_.clear();
    axes_.clear();
    DropDistanceIndex();
    items_.clear();
    ++erasures_;
    byAddress_.clear();
    orphans_.clear();
    drawOrder_.Clear();
}

std::shared_ptr<ktItem> ktDoc::ItemSet::GetSharedHandle(const ktItem* item) const
{
    if (!item)
        return {};
    const auto found = byAddress_.find(item);
    if (found == byAddress_.end())
        return {};
    const auto entry = items_.find(found->second);
    return entry == items_.end() ? std::shared_ptr<ktItem>() : entry->second;
}

std::weak_ptr<ktItem> ktDoc::ItemSet::FindItemForObject(const KRGObject& object) const
{
    if (!object)
        return {};
    const auto found = lookup_.find(object);
    return found == lookup_.end() ? std::weak_ptr<ktItem>() : found->second;
}

void ktDoc::ItemSet::Visit(ktItemVisitor& visitor, VisitOrder order)
{
    if (order == VisitOrder::Drawing || order == VisitOrder::ReverseDrawing)
    {
        drawOrder_.Visit(visitor, order == VisitOrder::ReverseDrawing);
        return;
    }
    if (order != VisitOrder::Storage)
        return;

    struct Depth
    {
        ItemSet& set;
        explicit Depth(ItemSet& s) : set(s) { ++set.walkDepth_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        ~Depth()
        {
            if (--set.walkDepth_ == 0)
                set.PurgeOrphans();
        }
    } depth(*this);

    // Adding keeps the map's positions valid; when a visitor took entries out, the walk
    // looks up the entry after the last one seen instead of stepping from a lost position.
    auto entry = items_.begin();
    while (entry != items_.end())
    {
        const std::uint64_t sequence = entry->first;
        const std::uint64_t erasures = erasures_;
        const std::shared_ptr<ktItem> item = entry->second;
        if (item->HasMissingParent())
            orphans_.push_back(sequence);
        else
            item->Accept(visitor, item);
        entry = erasures == erasures_ ? std::next(entry) : items_.upper_bound(sequence);
    }
}

void ktDoc::ItemSet::VisitSegmentsBetween(ktItemVisitor& visitor, const KRGObject& end1, const KRGObject& end2)
{
    if (end1 && end2)
        VisitFiled(visitor, byEnds_, EndsKeyOf(end1.Get(), end2.Get()));
}

void ktDoc::ItemSet::VisitCirclesOn(ktItemVisitor& visitor, const KRGObject& centre, const KRGObject& rim)
{
    if (centre && rim)
        VisitFiled(visitor, byCircleEnds_,
                   {reinterpret_cast<std::uintptr_t>(centre.Get()), reinterpret_cast<std::uintptr_t>(rim.Get())});
}

void ktDoc::ItemSet::VisitDistancesBetween(ktItemVisitor& visitor, const KRGObject& end1, const KRGObject& end2)
{
    if (!end1 || !end2)
        return;
    if (!distanceIndexBuilt_)
    {
        for (const auto& [sequence, item] : items_)
            FileDistance(item, sequence);
        distanceIndexBuilt_ = true;
    }
    VisitFiled(visitor, byDistanceEnds_, EndsKeyOf(end1.Get(), end2.Get()));
}

void ktDoc::ItemSet::DropDistanceIndex()
{
    byDistanceEnds_.clear();
    distanceIndexBuilt_ = false;
}

void ktDoc::ItemSet::VisitFiled(ktItemVisitor& visitor, const std::map<EndsKey, std::vector<std::uint64_t>>& index,
                                const EndsKey& key)
{
    const auto found = index.find(key);
    if (found == index.end())
        return;
    VisitStillHeld(items_, found->second, visitor);
}

void ktDoc::ItemSet::VisitAxes(ktItemVisitor& visitor)
{
    VisitStillHeld(items_, axes_, visitor);
}

void ktDoc::ItemSet::PurgeOrphans()
{
    for (const std::uint64_t sequence : orphans_)
    {
        const auto found = items_.find(sequence);
        if (found == items_.end())
            continue;
        // Only the storage entry goes: the drawing order and the lookup keep theirs until
        // the item is removed from the set.
        UnfileEnds(found->second, sequence);
        UnfileAxis(sequence);
        byAddress_.erase(found->second.get());
        items_.erase(found);
        ++erasures_;
    }
    orphans_.clear();
}

void ktDoc::ItemSet::Arrange(const std::vector<std::weak_ptr<ktItem>>& items, int mode)
{
    drawOrder_.Arrange(items, mode);
}

void ktDoc::ItemSet::SortDrawOrder(const ktDrawIndexMap& indices)
{
    drawOrder_.SortByIndex(indices);
}

std::vector<std::shared_ptr<ktItem>> ktDoc::ItemSet::GetItems() const
{
    std::vector<std::shared_ptr<ktItem>> items;
    items.reserve(items_.size());
    for (const auto& [sequence, item] : items_)
        items.push_back(item);
    return items;
}

void OnChangedObjectVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>&)
{
    item.ReplacePoint(oldObject_, newObject_);
}

void OnChangedObjectVisitor::VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>&)
{
    item.ReplacePoint(oldObject_, newObject_);
}

void OnChangedObjectVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>&)
{
    item.ReplacePoint(oldObject_, newObject_);
}

void OnChangedObjectVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                              const std::weak_ptr<ktItem>&)
{
    item.ReplacePoint(oldObject_, newObject_);
}
