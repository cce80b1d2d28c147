#include "ui/modes/ktExpressionModes.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktEnvelope.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/modes/ktVisibilityConditionDialog.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/view/CursorTable.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <wx/intl.h>

#include <vector>

namespace file_ktExpressionModes
{
// The pointer picks within this many pixels; hidden items count (flag 2).
constexpr int kPickHalfSize = 2;
constexpr int kPickHidden = 2;
} // namespace file_ktExpressionModes

// --- expression placement ---

ktDrawView::ExpressionMode::ExpressionMode(ktDrawView* view, bool annotation)
    : view_(view), annotation_(annotation), cursor_(CursorTable::Get().GetCursor(CursorTable::Expression))
{
}

wxString ktDrawView::ExpressionMode::GetStatusText()
{
    return wxGetTranslation("Inserting Expressions");
}

void ktDrawView::ExpressionMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!view_)
        return;
    view_->ShowPointerPosition(event.GetPosition());
    ktZoom* zoom = view_->GetZoom();
    if (!event.LeftDown() || !zoom)
        return;
    // View units: the expression keeps its place on the page when the figure is scaled.
    const s_point at = zoom->ScreenToView(event.GetPosition());
    if (annotation_)
    {
        ExpressionAnnotationGenerator generator;
        generator.x = at.x.value;
        generator.y = at.y.value;
        view_->RunGenerator(generator);
    }
    else
    {
        ExpressionGenerator generator;
        generator.x = at.x.value;
        generator.y = at.y.value;
        view_->RunGenerator(generator);
    }
}

// --- hide and show ---

ktDrawView::HideShowMode::HideShowMode(ktDrawView* view)
    : view_(view), cursor_(CursorTable::Get().GetCursor(CursorTable::HideShow))
{
    // Envelopes traced for the figure as it was shown are traced again with the hidden items.
    if (ktDoc* document = view_ ? view_->GetDoc() : nullptr)
        document->InvalidateEnvelopes();
}

ktDrawView::HideShowMode::~HideShowMode()
{
    if (ktDoc* document = view_ ? view_->GetDoc() : nullptr)
        document->InvalidateEnvelopes();
}

wxString ktDrawView::HideShowMode::GetStatusText()
{
    return wxGetTranslation("Toggling Hidden");
}

void ktDrawView::HideShowMode::OnMouseEvent(wxMouseEvent& event)
{
    using namespace file_ktExpressionModes;
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!document || !view_->GetZoom())
        return;
    view_->ShowPointerPosition(event.GetPosition());
    const std::shared_ptr<ktItemTarget> target = view_->PickTarget(event.GetPosition(), kPickHalfSize, kPickHidden);
    if (!target)
    {
        document->ClearSelection();
        return;
    }
    if (event.LeftDown())
    {
        ToggleItem(target->item);
        return;
    }
    document->ClearSelection();
    const std::shared_ptr<ktItem> item = target->item.lock();
    const std::shared_ptr<ktItem::ItemLookup> lookup = view_->GetItemLookup();
    if (!item || !lookup)
        return;
    const bool shown = item->IsVisible(*lookup, false) && item->GetDisplayProperties().GetVisible(item->GetDisplayKind());
    document->SetHighlight({target->item}, shown ? HideHighlight : ShowHighlight);
    view_->RefreshCanvas();
}

void ktDrawView::HideShowMode::ToggleItem(const std::weak_ptr<ktItem>& reference)
{
    const std::shared_ptr<ktItem> item = reference.lock();
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!item || !document)
        return;
    const std::shared_ptr<ktItem::ItemLookup> lookup = view_->GetItemLookup();
    if (!lookup)
    {
        view_->OnUpdate(nullptr, nullptr);
        return;
    }
    const ktDisplayKind kind = item->GetDisplayKind();
    if (item->GetDisplayProperties().GetVisibleCondition(kind, 0).empty())
    {
        const bool hide = item->IsVisible(*lookup, false) && item->GetDisplayProperties().GetVisible(kind);
        // Showing brings back what the item was built from too, in the same step.
        ktDocEditGuard step(document, hide ? wxGetTranslation("Hide Item") : wxGetTranslation("Show Item"));
        if (document->SetItemsHidden(reference, hide))
            step.unchanged = 0;
        if (!hide)
        {
            std::vector<std::weak_ptr<ktItem>> parents;
            item->GetReferencedItems(parents, *lookup);
            for (const std::weak_ptr<ktItem>& parent : parents)
                if (document->SetItemsHidden(parent, false))
                    step.unchanged = 0;
        }
    }
    else
    {
        EditCondition(item);
    }
    if (auto* envelope = dynamic_cast<ktEnvelope*>(item.get()))
        envelope->NotifyListeners(reference);
    view_->OnUpdate(nullptr, nullptr);
}

void ktDrawView::HideShowMode::EditCondition(const std::shared_ptr<ktItem>& item)
{
    ktDoc* document = view_->GetDoc();
    const ktDisplayKind kind = item->GetDisplayKind();
    ktDisplayProperties properties = item->GetDisplayProperties();
    const int angleMode = GetDefaultAngleMode();
    const wxString oldCondition = properties.GetVisibleCondition(kind, angleMode);
    const bool oldVisible = properties.GetVisible(kind);
    ktVisibilityConditionDialog dialog(view_->GetCanvas(), oldVisible, oldCondition);
    dialog.CentreOnParent(wxBOTH);
    if (RunModal(dialog) != wxID_OK)
        return;
    const wxString condition = dialog.GetCondition();
    // The dialog refuses such a text; one that reached here by other means changes nothing.
    if (!ktVisibilityConditionDialog::AcceptsCondition(condition, angleMode))
    {
        ShowConditionSyntaxError();
        return;
    }
    // The condition is document data: changed, it is a step of its own and marks the document
    // modified, so that it is neither lost on close nor beyond undo.
    ktDocEditGuard step(document, wxGetTranslation("Set Visibility Condition"));
    if (condition != oldCondition && properties.SetVisibleCondition(condition, angleMode))
    {
        item->SetDisplayProperties(properties);
        document->UpdateVisibilityCondition(item);
        document->Modify(true);
        step.unchanged = 0;
    }
    if (dialog.GetVisibleChoice() != oldVisible && document->SetItemsHidden(item, !dialog.GetVisibleChoice()))
        step.unchanged = 0;
}

void RegisterExpressionModes(ktModeRegistry& registry)
{
    for (const int kind : {ktDrawView::ExpressionMode::ExpressionKind, ktDrawView::ExpressionMode::AnnotationKind})
        registry.Register(kind, [](ktDrawView& view, const ktModeArguments& arguments) {
            return std::make_shared<ktDrawView::ExpressionMode>(
                &view, arguments.kind == ktDrawView::ExpressionMode::AnnotationKind);
        });
    registry.Register(ktDrawView::HideShowMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::HideShowMode>(&view);
    });
}
