// The members of ktDoc that remove the selected items, hide and show items and set the axes
// aside during a removal.

#include "document/model/ktDoc.h"

#include "document/items/ktItem.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemRemover.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"

#include <wx/intl.h>

void ktDoc::RemoveSelectedItems()
{
    // The transform manager asks for a second removal while the managers are told that the
    // first has finished. Run at once, it would start before the axes and permanent managers
    // have selected their items again, and its own start would make them forget those items.
    if (inAfterRemoval_)
    {
        removalRequested_ = true;
        return;
    }
    const std::shared_ptr<ktDocItemRemover> remover = GetItemRemover();
    if (!remover)
        return;
    bool requestedPass = false;
    for (;;)
    {
        const std::size_t countBefore = itemSet_ ? itemSet_->GetCount() : 0;
        NotifyBeforeRemoveItems(GetSelectionList(), remover->GetEditBracket());
        // The managers select and deselect items; the remover must see what they left.
        SelectionChanged();
        remover->RemoveSelectedItems();

        if (!BroadcastAfterRemoval())
            break;
        // A pass the managers asked for that removed nothing would be asked for again.
        const std::size_t countAfter = itemSet_ ? itemSet_->GetCount() : 0;
        if (requestedPass && countAfter >= countBefore)
            break;
        requestedPass = true;
    }
}

bool ktDoc::SetItemsHidden(const std::weak_ptr<ktItem>& item, bool hide)
{
    const auto held = item.lock();
    if (!held)
        return false;
    ktDocEditGuard bracket(this, hide ? wxGetTranslation("Hide Item") : wxGetTranslation("Show Item"));
    ktDisplayProperties properties = held->GetDisplayProperties();
    if (properties.GetVisible(held->GetDisplayKind()) != hide)
        return false;
    properties.SetVisible(!hide);
    held->SetDisplayProperties(properties);
    Modify(true);
    bracket.unchanged = 0;
    return true;
}

void ktDoc::UpdateAxesSelection(bool restore)
{
    if (!axesManager)
        return;
    if (restore)
        axesManager->Reselect(this);
    else
        axesManager->RememberAndDeselect(this);
}
