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

// The room between neighbouring keys after numbering: 32 insertions at one place before the
// list is numbered again, and room for 2^32 entries.
constexpr std::uint64_t kKeySpacing = std::uint64_t(1) << 32;
} // namespace

bool ktDocDrawOrderList::Append(const std::shared_ptr<ktItem>& item)
{
    InsertEntry(entries_.end(), item);
    return true;
}

bool ktDocDrawOrderList::InsertBefore(const std::shared_ptr<ktItem>& item, const std::weak_ptr<ktItem>& other)
{
    const std::shared_ptr<ktItem> target = other.lock();
    if (!target)
        return false;
    const auto found = FirstEntryOf({target.get()});
    if (found == entries_.end())
        return false;
    InsertEntry(found, item);
    return true;
}

bool ktDocDrawOrderList::InsertBeforeFirstOf(const std::shared_ptr<ktItem>& item,
                                             const std::vector<std::weak_ptr<ktItem>>& others)
{
    std::vector<const ktItem*> listed;
    for (const auto& other : others)
        if (const auto locked = other.lock())
            listed.push_back(locked.get());
    const auto found = FirstEntryOf(listed);
    InsertEntry(found, item);
    return found != entries_.end();
}

ktDocDrawOrderList::Entries::iterator ktDocDrawOrderList::FirstEntryOf(const std::vector<const ktItem*>& items)
{
    if (items.empty())
        return entries_.end();
    KeepPositions();
    auto first = entries_.end();
    for (const ktItem* item : items)
    {
        const auto [begin, end] = positions_.equal_range(item);
        for (auto position = begin; position != end; ++position)
            if (first == entries_.end() || position->second->key < first->key)
                first = position->second;
    }
    return first;
}

ktDocDrawOrderList::Entries::iterator ktDocDrawOrderList::InsertEntry(Entries::iterator position,
                                                                      const std::shared_ptr<ktItem>& item)
{
    const auto entry = entries_.insert(position, Entry{item, 0});
    if (!positionsKept_)
        return entry;
    const std::uint64_t below = entry == entries_.begin() ? 0 : std::prev(entry)->key;
    if (position == entries_.end())
    {
        if (below <= UINT64_MAX - kKeySpacing)
            entry->key = below + kKeySpacing;
        else
            Renumber();
    }
    else if (position->key - below >= 2)
        entry->key = below + (position->key - below) / 2;
    else
        Renumber();
    if (item)
        positions_.emplace(item.get(), entry);
    return entry;
}

void ktDocDrawOrderList::KeepPositions()
{
    if (positionsKept_)
        return;
    positions_.clear();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
        if (entry->item)
            positions_.emplace(entry->item.get(), entry);
    Renumber();
    positionsKept_ = true;
}

void ktDocDrawOrderList::ForgetPositions()
{
    positionsKept_ = false;
    positions_.clear();
}

void ktDocDrawOrderList::Renumber()
{
    std::uint64_t key = 0;
    for (Entry& entry : entries_)
        entry.key = key += kKeySpacing;
}

bool ktDocDrawOrderList::Remove(const std::shared_ptr<ktItem>& item)
{
    if (!positionsKept_)
    {
        if (walkDepth_ == 0)
        {
            entries_.remove_if([&](const Entry& entry) { return entry.item == item; });
            return true;
        }
        for (Entry& entry : entries_)
        {
            if (entry.item && entry.item == item)
            {
                entry.item.reset();
                hasEmptyEntries_ = true;
            }
        }
        return true;
    }
    if (!item)
        return true;
    const auto [begin, end] = positions_.equal_range(item.get());
    for (auto position = begin; position != end; ++position)
    {
        if (walkDepth_ == 0)
            entries_.erase(position->second);
        else
        {
            position->second->item.reset();
            hasEmptyEntries_ = true;
        }
    }
    positions_.erase(begin, end);
    return true;
}

void ktDocDrawOrderList::Clear()
{
    positions_.clear();
    if (walkDepth_ == 0)
    {
        entries_.clear();
        return;
    }
    for (Entry& entry : entries_)
        entry.item.reset();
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
    InsertEntry(entries_.begin(), item);
}

void ktDocDrawOrderList::MoveBy(const std::shared_ptr<ktItem>& item, int steps)
{
    if (!item)
        return;
    ForgetPositions();
    auto entry = entries_.begin();
    while (entry != entries_.end())
    {
        if (entry->item != item)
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

    ForgetPositions();
    std::vector<std::shared_ptr<ktItem>> ordered;
    for (const auto& entry : entries_)
    {
        const auto found = std::find(requested.begin(), requested.end(), entry.item);
        if (entry.item && found != requested.end())
        {
            ordered.push_back(entry.item);
            requested.erase(found);
        }
    }
    if (mode == Forward || mode == ToBack)
        std::reverse(ordered.begin(), ordered.end());

    // Empty entries at both ends keep a one-step move of the first or last item on the list.
    const auto back = entries_.insert(entries_.begin(), Entry{});
    const auto front = entries_.insert(entries_.end(), Entry{});
    for (const auto& item : ordered)
    {
        switch (mode)
        {
        case ToFront:
            Remove(item);
            entries_.insert(front, Entry{item, 0});
            break;
        case Forward:
            MoveBy(item, 1);
            break;
        case ToBack:
            Remove(item);
            entries_.insert(std::next(back), Entry{item, 0});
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
                present(entry->item);
        else
            for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
                present(entry->item);
        for (const auto& orphan : orphans)
            Remove(orphan);
    }
}

void ktDocDrawOrderList::DropEmptyEntries()
{
    if (!hasEmptyEntries_)
        return;
    entries_.remove_if([](const Entry& entry) { return !entry.item; });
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
        keyed.emplace_back(indexOf(entry.item), entry.item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto entry = entries_.begin();
    for (auto& [index, item] : keyed)
        (entry++)->item = std::move(item);
    ForgetPositions();
}

void ktDocDrawOrderList::GetIndices(ktDrawIndexMap& indices) const
{
    int position = 0;
    for (const auto& entry : entries_)
        if (entry.item)
            indices[entry.item] = position++;
}

std::vector<std::shared_ptr<ktItem>> ktDocDrawOrderList::GetItems() const
{
    std::vector<std::shared_ptr<ktItem>> items;
    for (const auto& entry : entries_)
        if (entry.item)
            items.push_back(entry.item);
    return items;
}

std::size_t ktDocDrawOrderList::GetCount() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& entry) { return entry.item != nullptr; }));
}
