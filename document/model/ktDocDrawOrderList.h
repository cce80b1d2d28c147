#pragma once

// The order in which a document draws its items: the first entry at the back, the last in
// front. The document file stores each item's position ("draw_index") so that a loaded
// figure draws as it was saved, and the "Arrange" edit moves the selected items through it.
//
// Walks may nest (a visitor may start another walk of the same document) and may remove
// items. While any walk is running an entry is never unlinked: removal only empties it, and
// the emptied entries are dropped when the outermost walk ends, so no walk's position is
// ever pulled out from under it. Between walks every entry holds an item, and an item is
// held by at most one entry. Main thread only.
//
// Placing a new item before the first of its references must not walk the list: the reader
// places every segment of a stored figure this way. Each entry therefore carries a key that
// grows from the back to the front, and an index finds the entries of an item, so the first
// of the references is the one whose entry has the least key. Inserting takes a key halfway
// between the neighbours' and numbers the whole list afresh only when they have no room
// left. The moves that reorder entries wholesale (Arrange, MoveBy, SortByIndex) drop the keys
// and the index, which are built again, in one pass, by the next placement that needs them.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ktItem;
class ktItemVisitor;

// Positions in the drawing order by item, as the document file writes and reads them.
using ktDrawIndexMap = std::map<std::shared_ptr<ktItem>, int>;

class ktDocDrawOrderList
{
public:
    // The modes of Arrange.
    enum ArrangeMode
    {
        ToFront = 0,
        Forward = 1,
        ToBack = 2,
        Backward = 3,
    };

    virtual ~ktDocDrawOrderList() = default;

    bool Append(const std::shared_ptr<ktItem>& item);
    // Before the entry holding other; false (nothing inserted) when no entry holds it.
    bool InsertBefore(const std::shared_ptr<ktItem>& item, const std::weak_ptr<ktItem>& other);
    // Before the first entry holding one of the listed items; appended (false) when none does.
    bool InsertBeforeFirstOf(const std::shared_ptr<ktItem>& item, const std::vector<std::weak_ptr<ktItem>>& others);
    bool Remove(const std::shared_ptr<ktItem>& item);
    void Clear();

    void BringToFront(const std::shared_ptr<ktItem>& item);
    void SendToBack(const std::shared_ptr<ktItem>& item);
    // Moves each entry holding the item by the step count, towards the front when positive;
    // a move past either end stops there.
    void MoveBy(const std::shared_ptr<ktItem>& item, int steps);
    void BringForward(const std::shared_ptr<ktItem>& item) { MoveBy(item, 1); }
    void SendBackward(const std::shared_ptr<ktItem>& item) { MoveBy(item, -1); }
    // Moves the items that still exist, each one in the order that keeps the arranged items
    // from passing one another.
    void Arrange(const std::vector<std::weak_ptr<ktItem>>& items, int mode);

    // Presents every item from the back (or, reversed, from the front). An item whose parent
    // has gone is not visited and leaves the drawing order.
    void Visit(ktItemVisitor& visitor, bool reverse);

    // A stable sort by the given positions; an item the map does not name counts as 0.
    void SortByIndex(const ktDrawIndexMap& indices);
    void GetIndices(ktDrawIndexMap& indices) const;

    // The items from back to front.
    std::vector<std::shared_ptr<ktItem>> GetItems() const;
    std::size_t GetCount() const;

private:
    struct Entry
    {
        std::shared_ptr<ktItem> item;
        // Grows from the back to the front while the positions are kept.
        std::uint64_t key = 0;
    };
    using Entries = std::list<Entry>;

    // The first entry holding one of the items, else the end.
    Entries::iterator FirstEntryOf(const std::vector<const ktItem*>& items);
    Entries::iterator InsertEntry(Entries::iterator position, const std::shared_ptr<ktItem>& item);
    void KeepPositions();
    void ForgetPositions();
    void Renumber();
    void DropEmptyEntries();

    Entries entries_;
    // While positionsKept_: every entry holding an item, filed under the item, and keys that
    // grow along the list (empty entries included). Otherwise both are stale and unused.
    std::unordered_multimap<const ktItem*, Entries::iterator> positions_;
    bool positionsKept_ = false;
    int walkDepth_ = 0;
    bool hasEmptyEntries_ = false;
};
