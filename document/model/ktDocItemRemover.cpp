// The item remover: one removal of items, bracketed as one undo step, driven by the engine's
// reports of the objects it purges.

#include "document/model/ktDocItemRemover.h"

#include "document/items/ktLabel.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"

#include <wx/intl.h>

ktDocItemRemover::ktDocItemRemover(ktDoc* document)
    : edit_(std::make_shared<ktDocEditGuard>(document, wxGetTranslation("Remove Items"))),
      update_(std::make_shared<ktDocResolveConstraints>(document)),
      document_(document)
{
}

ktDocItemRemover::~ktDocItemRemover()
{
    if (document_ && changed_)
    {
        document_->Modify(true);
        document_->ItemsChanged();
        edit_->unchanged = 0;
    }
    // The figure is resolved and the views refreshed before the bracket snapshots it.
    update_.reset();
    edit_.reset();
}

void ktDocItemRemover::RemoveSelectedItems()
{
    if (!document_)
        return;
    // What the engine and the mechanics system already marked as deleted goes first.
    if (MechanicsSystem* mechanics = document_->GetMechanicsSystem())
    {
        mechanics->RemoveFlaggedObjects(document_);
        mechanics->Engine().PurgeDeletedObjects(document_);
    }
    const std::vector<std::weak_ptr<ktItem>> selection = document_->GetSelectionList();
    for (const auto& handle : selection)
    {
        const auto item = handle.lock();
        if (!item)
            continue;
        if (dynamic_cast<ktLabel*>(item.get()))
        {
            document_->SetItemsHidden(item, true);
            changed_ = true;
        }
        else
            RemoveItem(item, true);
    }
}

void ktDocItemRemover::RemoveItem(const std::weak_ptr<ktItem>& item, bool throughEngine)
{
    if (!document_)
        return;
    Corvane* engine = document_->GetEngine();
    if (!engine)
        return;
    // Held for the call: the engine's reports take the item out of the set.
    const auto held = item.lock();
    if (!held)
        return;
    const KRGObject object = held->GetEngineObject();
    if (object)
        engine->RemoveObject(object, document_, false);
    if (!object || !throughEngine)
        RemoveFromItemSet(held);
    changed_ = true;
}

void ktDocItemRemover::RemoveFromItemSet(const std::weak_ptr<ktItem>& item)
{
    if (!document_ || !document_->GetItemSet())
        return;
    if (const auto held = item.lock())
        document_->GetItemSet()->Remove(held);
}

void ktDocItemRemover::OnObjectRemoved(const KRGObject& object)
{
    if (!document_ || !document_->GetItemSet())
        return;
    // Only the item filed under the object: a group constraint that one of its member
    // constraints belongs to is its manager's to keep or remove.
    const auto item = document_->FindItemForObject(object, false).lock();
    if (!item)
        return;
    const auto label = FindLabel(item);
    document_->InvalidateSymbolicResults();
    for (const auto& manager : document_->GetItemManagers())
        manager->OnItemRemoved(*document_, item);
    RemoveFromItemSet(item);
    if (label)
        RemoveFromItemSet(label);
    changed_ = true;
}

std::shared_ptr<ktItem> ktDocItemRemover::FindLabel(const std::shared_ptr<ktItem>& item)
{
    ktDoc::ItemSet* items = document_->GetItemSet();
    if (!labelsBuilt_ || labelsAdditionCount_ != items->GetAdditionCount())
    {
        labels_.clear();
        for (const auto& each : items->GetItems())
        {
            auto* label = dynamic_cast<ktLabel*>(each.get());
            if (!label)
                continue;
            if (const auto parent = label->LockParent(0))
                labels_[parent.get()].push_back(each);
        }
        labelsBuilt_ = true;
        labelsAdditionCount_ = items->GetAdditionCount();
    }
    const auto found = labels_.find(item.get());
    if (found == labels_.end())
        return {};
    for (const auto& handle : found->second)
    {
        // A label may have been removed, or given another parent, since the index was built.
        const auto held = handle.lock();
        if (!held || !items->GetSharedHandle(held.get()))
            continue;
        if (static_cast<ktLabel*>(held.get())->LockParent(0) == item)
            return held;
    }
    return {};
}
