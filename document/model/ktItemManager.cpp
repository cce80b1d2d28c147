// The item managers: the protocol's defaults and the managers of the axes, permanent items,
// function equations, transformations and resultant accelerations.

#include "document/model/ktItemManager.h"

#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/facade/Corvane.h"

#include <algorithm>

std::weak_ptr<ktItem> ktItemManager::FindItemForObject(ktDoc&, const KRGObject&)
{
    return {};
}

void ktItemManager::OnSelectionCleared(ktDoc&)
{
}

void ktItemManager::BeforeRemoveItems(ktDoc&, const std::vector<std::weak_ptr<ktItem>>&,
                                      const std::shared_ptr<ktDocEditGuard>&)
{
}

void ktItemManager::OnItemRemoved(ktDoc&, const std::weak_ptr<ktItem>&)
{
}

void ktItemManager::AfterRemoveItems(ktDoc&)
{
}

// --- transformations ---

void GetTransformConstraintsVisitor::VisitDilation(ktDilation&, const std::weak_ptr<ktItem>& handle)
{
    transforms.push_back(handle);
}

void GetTransformConstraintsVisitor::VisitReflection(ktReflection&, const std::weak_ptr<ktItem>& handle)
{
    transforms.push_back(handle);
}

void GetTransformConstraintsVisitor::VisitRotation(ktRotation&, const std::weak_ptr<ktItem>& handle)
{
    transforms.push_back(handle);
}

void GetTransformConstraintsVisitor::VisitTranslation(ktTranslation&, const std::weak_ptr<ktItem>& handle)
{
    transforms.push_back(handle);
}

namespace
{
// Two living items that the engine tied by the transformation.
bool IsLivePair(const ktTransformEntry& source, const ktTransformEntry& copy)
{
    return source.explicitTransform && copy.explicitTransform && !source.item.expired() && !copy.item.expired();
}

// Whether some position of the two lists holds such a pair.
bool HasValidPair(const ktTransformEntries& sources, const ktTransformEntries& copies)
{
    const std::size_t count = std::min(sources.size(), copies.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (IsLivePair(sources[i], copies[i]))
            return true;
    }
    return false;
}
} // namespace

bool ktTransformConstraintManager::AddImageRelations(ktDoc& document, const KRGObject& transformation,
                                                   const ktTransformEntries& sources, const ktTransformEntries& images)
{
    Corvane* engine = document.GetEngine();
    if (!engine)
        return false;
    bool linked = false;
    const std::size_t count = std::min(sources.size(), images.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!IsLivePair(sources[i], images[i]))
            continue;
        const KRGObject source = GetItemEngineObject(sources[i].item);
        const KRGObject image = GetItemEngineObject(images[i].item);
        if (engine->AddTransformImage(transformation, source, image))
            linked = true;
    }
    return linked;
}

void ktTransformConstraintManager::AfterRemoveItems(ktDoc& document)
{
    GetTransformConstraintsVisitor visitor;
    document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
    for (const auto& handle : visitor.transforms)
    {
        const auto transform = std::dynamic_pointer_cast<ktTransform>(handle.lock());
        if (!transform)
            continue;
        // Copies: the removal below may change the lists.
        const ktTransformEntries sources = transform->GetSources();
        const ktTransformEntries copies = transform->GetCopies();
        if (HasValidPair(sources, copies))
            continue;
        transform->SetSelected(true);
        document.RemoveSelectedItems();
    }
}

// --- function-equation constraints ---

void ktFunctionEquationConstraintManager::BeforeRemoveItems(ktDoc&, const std::vector<std::weak_ptr<ktItem>>& items,
                                                            const std::shared_ptr<ktDocEditGuard>&)
{
    for (const auto& handle : items)
    {
        const auto constraint = std::dynamic_pointer_cast<ktFunctionEquationConstraint>(handle.lock());
        if (!constraint)
            continue;
        if (const auto function = constraint->LockParent(0))
            function->SetSelected(true);
    }
}

// --- permanent items ---

void ktPermanentItemManager::BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                                               const std::shared_ptr<ktDocEditGuard>&)
{
    setAside_.clear();
    for (const auto& handle : items)
    {
        const auto item = handle.lock();
        if (!item || !item->GetDisplayProperties().GetPermanent(item->GetDisplayKind()))
            continue;
        item->SetSelected(false);
        setAside_.push_back(item);
    }
    if (!setAside_.empty())
        document.ItemsChanged();
}

void ktPermanentItemManager::AfterRemoveItems(ktDoc&)
{
    for (const auto& handle : setAside_)
    {
        if (const auto item = handle.lock())
            item->SetSelected(true);
    }
    setAside_.clear();
}

// --- axes ---

void ktAxesManager::ktAxesDetermineSelectionVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>&)
{
    // A bit per axis, so that a second axis of the same index (a damaged file) cannot name
    // the other one.
    if (item.IsSelected())
        code |= item.axisIdentifier == 0 ? 1 : 2;
}

void ktAxesManager::ktAxesSelectVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>&)
{
    const bool named = code == 3 || (code == 1 && item.axisIdentifier == 0) || (code == 2 && item.axisIdentifier == 1);
    if (named)
        item.SetSelected(select);
}

void ktAxesManager::RememberAndDeselect(ktDoc* document)
{
    if (!document)
        return;
    ktAxesDetermineSelectionVisitor determine;
    document->VisitItems(determine, ktDoc::VisitOrder::Storage);
    axesCode_ = determine.code;
    if (axesCode_ == 0)
        return;
    ktAxesSelectVisitor deselect(false, axesCode_);
    document->VisitItems(deselect, ktDoc::VisitOrder::Storage);
    document->MarkSelectionStale();
}

void ktAxesManager::Reselect(ktDoc* document)
{
    if (!document)
        return;
    if (axesCode_ == 0)
        return;
    ktAxesSelectVisitor select(true, axesCode_);
    document->VisitItems(select, ktDoc::VisitOrder::Storage);
    // The list read while they were out of the selection must not outlive them.
    document->MarkSelectionStale();
}

void ktAxesManager::BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>&,
                                      const std::shared_ptr<ktDocEditGuard>&)
{
    RememberAndDeselect(&document);
}

void ktAxesManager::AfterRemoveItems(ktDoc& document)
{
    Reselect(&document);
}

// --- resultant accelerations ---

void ktResultantAccelerationManager::BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                                                       const std::shared_ptr<ktDocEditGuard>& edit)
{
    bool kept = false;
    for (const auto& handle : items)
    {
        const auto acceleration = std::dynamic_pointer_cast<ktResultantAcceleration>(handle.lock());
        if (!acceleration)
            continue;
        if (!acceleration->resultFlag || document.replacing)
        {
            // It goes with the others; its constraint is no longer released.
            acceleration->ReleaseConstraint();
            continue;
        }
        // Still needed to hold its constraint released: it stays, no longer shown as a result.
        acceleration->resultFlag = false;
        acceleration->SetSelected(false);
        ktResultSettings settings;
        if (acceleration->GetResultSettings(settings))
        {
            settings.SetShowInOutput(false);
            acceleration->SetResultSettings(settings);
        }
        if (edit)
            edit->unchanged = 0;
        kept = true;
    }
    if (kept)
        document.ItemsChanged();
}
