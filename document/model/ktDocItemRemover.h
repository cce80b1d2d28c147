#pragma once

// The remover that brackets a removal of items. Removing is driven by the engine: an item that
// stands for an engine object is removed by removing its object from the engine, which purges
// every object depending on it and reports each one (ktDoc::notify, then OnObjectRemoved); the
// remover takes out the item of each reported object, with that item's label, in the order
// the engine reports them. Items without an engine object are taken out of the item set
// directly; items without one that depend on removed items (measurements, annotations) have
// lost a parent and drop out of the next walk over the items.
//
// A remover opens the undo bracket "Remove Items" and then an update suspension. The document
// hands out one remover at a time (ktDoc::GetItemRemover): while any caller holds it, later
// removals reuse it, so that nested and repeated removals form one undo step. When the last
// holder lets it go after something was removed or hidden, the document is marked modified
// and the suspension ends first (the figure is resolved), then the bracket (the step is
// recorded); a remover that changed nothing records no step.
//
// Untrusted input: selections may hold expired handles, and the engine may report objects no
// item stands for; both are skipped. Without an engine nothing is removed. Main thread only.

#include "engine/solver/GraphObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ktDoc;
class ktDocEditGuard;
class ktDocResolveConstraints;
class ktItem;

class ktDocItemRemover
{
public:
    explicit ktDocItemRemover(ktDoc* document);
    ktDocItemRemover(const ktDocItemRemover&) = delete;
    ktDocItemRemover& operator=(const ktDocItemRemover&) = delete;
    virtual ~ktDocItemRemover();

    // Removes the document's selected items: labels are hidden rather than removed, every other
    // item goes through RemoveItem with its dependents.
    void RemoveSelectedItems();
    // throughEngine: an item with an engine object goes when the engine reports its object;
    // otherwise it is also taken out of the item set at once.
    void RemoveItem(const std::weak_ptr<ktItem>& item, bool throughEngine);
    // Only takes the item out of the item set.
    void RemoveFromItemSet(const std::weak_ptr<ktItem>& item);
    // The engine has purged the object: its item and the item's label go, the managers told.
    void OnObjectRemoved(const KRGObject& object);

    // The bracket of the removal, which the managers mark when they change the document.
    const std::shared_ptr<ktDocEditGuard>& GetEditBracket() const { return edit_; }
    bool HasChanged() const { return changed_; }

private:
    // The first label, in storage order, whose first parent is the item; empty when none.
    std::shared_ptr<ktItem> FindLabel(const std::shared_ptr<ktItem>& item);

    bool changed_ = false;
    std::shared_ptr<ktDocEditGuard> edit_;
    std::shared_ptr<ktDocResolveConstraints> update_;
    ktDoc* document_;

    // The labels by their first parent, in storage order, so that a removal of many items
    // does not walk the whole document for each one's label. Built on first use and again
    // once items were added to the set since; entries of removed labels are skipped.
    std::map<const ktItem*, std::vector<std::weak_ptr<ktItem>>> labels_;
    bool labelsBuilt_ = false;
    std::uint64_t labelsAdditionCount_ = 0;
};
