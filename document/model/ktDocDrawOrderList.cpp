#include "document/model/ktDocDrawOrderList.h"

#include "document/items/ktItem.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace
{
// Keeps a walk's count of the walks in progress right even when a visitor throws.
class WalkScope
{
public:
    WalkScope(int& depth, std::function<void()> onOutermostEnd) : depth_(depth), end_(std::move(onOutermostEnd))
    {
        ++depth_;
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    ~WalkScope()
    {
        if (--depth_ == 0)
            end_();
    }

private:
    int& depth_;
    std::function<void()> end_;
};
} // namespace

bool ktDocDrawOrderList::Append(const std::shared_ptr<ktItem>& item)
{
    entries_.push_back(item);
    return true;
}

bool ktDocDrawOrderList::InsertBefore(const std::shared_ptr<ktItem>& item, const std::weak_ptr<ktItem>& other)
{
    const std::shared_ptr<ktItem> target = other.lock();
    if (!target)
        return false;
    const auto found = std::find(entries_.begin(), entries_.end(), target);
    if (found == entries_.end())
        return false;
    entries_.insert(found, item);
    return true;
}

bool ktDocDrawOrderList::InsertBeforeFirstOf(const std::shared_ptr<ktItem>& item,
                                             const std::vector<std::weak_ptr<ktItem>>& others)
{
    std::vector<const ktItem*> listed;
    for (const auto& other : others)
        if (const auto locked = other.lock())
            listed.push_back(locked.get());
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
    {
        if (*entry && std::find(listed.begin(), listed.end(), entry->get()) != listed.end())
        {
            entries_.insert(entry, item);
            return true;
        }
    }
    entries_.push_back(item);
    return false;
}

bool ktDocDrawOrderList::Remove(const std::shared_ptr<ktItem>& item)
{
    if (walkDepth_ == 0)
    {
        entries_.remove(item);
        return true;
    }
    for (auto& entry : entries_)
    {
        if (entry && entry == item)
        {
            entry.reset();
            hasEmptyEntries_ = true;
        }
    }
    return true;
}

void ktDocDrawOrderList::Clear()
{
    if (walkDepth_ == 0)
    {
        entries_.clear();
        return;
    }
    for (auto& entry : entries_)
        entry.reset();
    hasEmptyEntries_ = true;
}

void ktDocDrawOrderList::BringToFront(const std::shared_ptr<ktItem>& item)
{
    Remove(item);
    Append(item);
}

void ktDocDrawOrderList::SendToBack(const std::shared_ptr<ktItem>& item)
{
    Remove(item);
    entries_.push_front(item);
}

void ktDocDrawOrderList::MoveBy(const std::shared_ptr<ktItem>& item, int steps)
{
    if (!item)
        return;
    auto entry = entries_.begin();
    while (entry != entries_.end())
    {
        if (*entry != item)
        {
            ++entry;
            continue;
        }
        // The entry is taken out and put back as the same node (splice), so a walk standing
        // on it keeps a valid position.
        const auto next = std::next(entry);
        Entries holding;
        holding.splice(holding.begin(), entries_, entry);
        auto target = next;
        for (int step = 0; step < steps && target != entries_.end(); ++step)
            ++target;
        for (int step = 0; step > steps && target != entries_.begin(); --step)
            --target;
        const auto moved = holding.begin();
        entries_.splice(target, holding, moved);
        entry = std::next(moved);
    }
}

void ktDocDrawOrderList::Arrange(const std::vector<std::weak_ptr<ktItem>>& items, int mode)
{
    std::vector<std::shared_ptr<ktItem>> requested;
    for (const auto& handle : items)
        if (auto item = handle.lock())
            requested.push_back(std::move(item));

    std::vector<std::shared_ptr<ktItem>> ordered;
    for (const auto& entry : entries_)
    {
        const auto found = std::find(requested.begin(), requested.end(), entry);
        if (entry && found != requested.end())
        {
            ordered.push_back(entry);
            requested.erase(found);
        }
    }
    if (mode == Forward || mode == ToBack)
        std::reverse(ordered.begin(), ordered.end());

    // Empty entries at both ends keep a one-step move of the first or last item on the list.
    const auto back = entries_.insert(entries_.begin(), nullptr);
    const auto front = entries_.insert(entries_.end(), nullptr);
    for (const auto& item : ordered)
    {
        switch (mode)
        {
        case ToFront:
            Remove(item);
            entries_.insert(front, item);
            break;
        case Forward:
            MoveBy(item, 1);
            break;
        case ToBack:
            Remove(item);
            entries_.insert(std::next(back), item);
            break;
        case Backward:
            MoveBy(item, -1);
            break;
        default:
            break;
        }
    }
    entries_.erase(back);
    entries_.erase(front);
}

void ktDocDrawOrderList::Visit(ktItemVisitor& visitor, bool reverse)
{
    std::vector<std::shared_ptr<ktItem>> orphans;
    {
        WalkScope scope(walkDepth_, [this] { DropEmptyEntries(); });
        const auto present = [&](const std::shared_ptr<ktItem>& item) {
            if (!item)
                return;
            if (item->HasMissingParent())
            {
                orphans.push_back(item);
                return;
            }
            // Held for the call: the visitor may remove the item from the document.
            const std::shared_ptr<ktItem> held = item;
            held->Accept(visitor, held);
        };
        if (reverse)
            for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
                present(*entry);
        else
            for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
                present(*entry);
        for (const auto& orphan : orphans)
            Remove(orphan);
    }
}

void ktDocDrawOrderList::DropEmptyEntries()
{
    if (!hasEmptyEntries_)
        return;
    entries_.remove(nullptr);
    hasEmptyEntries_ = false;
}

void ktDocDrawOrderList::SortByIndex(const ktDrawIndexMap& indices)
{
    const auto indexOf = [&](const std::shared_ptr<ktItem>& item) {
        const auto found = indices.find(item);
        return found == indices.end() ? 0 : found->second;
    };
    std::vector<std::pair<int, std::shared_ptr<ktItem>>> keyed;
    keyed.reserve(entries_.size());
    for (const auto& entry : entries_)
        keyed.emplace_back(indexOf(entry), entry);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto entry = entries_.begin();
    for (auto& [index, item] : keyed)
        *entry++ = std::move(item);
}

void ktDocDrawOrderList::GetIndices(ktDrawIndexMap& indices) const
{
    int position = 0;
    for (const auto& entry : entries_)
        if (entry)
            indices[entry] = position++;
}

std::vector<std::shared_ptr<ktItem>> ktDocDrawOrderList::GetItems() const
{
    std::vector<std::shared_ptr<ktItem>> items;
    for (const auto& entry : entries_)
        if (entry)
            items.push_back(entry);
    return items;
}

std::size_t ktDocDrawOrderList::GetCount() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& entry) { return entry != nullptr; }));
}
