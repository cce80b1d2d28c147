#include "document/items/ktAttachedItem.h"

#include "document/items/ktAttachedItemBehavior.h"

ktAttachedItem::ktAttachedItem(const ktAttachedItem& other)
    : ktItem(other), parents(other.parents),
      behavior(other.behavior ? other.behavior->Clone() : nullptr), placementMode(other.placementMode)
{
}

ktAttachedItem::~ktAttachedItem()
{
    behavior.reset();
    parents.clear();
}

void ktAttachedItem::SetParent(const std::weak_ptr<ktItem>& parent, int index)
{
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= parents.size())
        parents.resize(static_cast<std::size_t>(index) + 1);
    parents[static_cast<std::size_t>(index)] = parent;
}

std::weak_ptr<ktItem> ktAttachedItem::GetParent(int index) const
{
    if (index < 0 || index >= GetParentCount())
        return {};
    return parents[static_cast<std::size_t>(index)];
}

std::shared_ptr<ktItem> ktAttachedItem::LockParent(int index) const
{
    if (index < 0 || index >= GetParentCount())
        return nullptr;
    return parents[static_cast<std::size_t>(index)].lock();
}

void ktAttachedItem::ClearParents()
{
    parents.clear();
}

void ktAttachedItem::SetBehavior(std::shared_ptr<ktAttachedItemBehavior> newBehavior)
{
    behavior = std::move(newBehavior);
}

void ktAttachedItem::SetPlacementMode(std::int32_t mode, bool keepPlace)
{
    if (mode == placementMode)
        return;
    if (!keepPlace)
    {
        placementMode = mode;
        return;
    }
    if (!behavior)
        return;
    const s_point anchor = GetAttachmentPoint(0);
    placementMode = mode;
    DragAttachment(anchor, 0);
}

void ktAttachedItem::GetAttachmentPointForMode(s_point& point, std::int32_t mode, int index)
{
    point = GetAttachmentPoint(index);
    if (mode == placementMode || !behavior)
        return;
    const std::shared_ptr<ktAttachedItemBehavior> own = behavior;
    const std::int32_t ownMode = placementMode;
    behavior = own->Clone();
    SetPlacementMode(mode, true);
    point = GetAttachmentPoint(index);
    behavior = own;
    SetPlacementMode(ownMode, false);
}

bool ktAttachedItem::HasSameParents(const ktAttachedItem& other) const
{
    if (parents.empty() || parents.size() != other.parents.size())
        return false;
    for (std::size_t i = 0; i < parents.size(); ++i)
    {
        const auto mine = parents[i].lock();
        const auto theirs = other.parents[i].lock();
        if (!mine || mine != theirs)
            return false;
    }
    return true;
}

KRGObject ktAttachedItem::GetFirstParentEngineObject() const
{
    const auto parent = LockParent(0);
    return parent ? parent->GetEngineObject() : KRGObject();
}

bool ktAttachedItem::IsFirstParentEngineObject(const KRGObject& object) const
{
    if (!object)
        return false;
    const auto parent = LockParent(0);
    return parent && parent->GetEngineObject().Get() == object.Get();
}

void ktAttachedItem::GetAngleSides(bool& first, bool& second) const
{
    first = true;
    second = true;
    if (const auto* angle = dynamic_cast<const ktAngleSidesSource*>(behavior.get()))
        angle->GetSides(first, second);
}

void ktAttachedItem::MoveBy(const s_vector& displacement, int flags)
{
    if (flags > 1)
    {
        // The selected parent is moved itself and carries the item along.
        for (const auto& handle : parents)
        {
            const auto parent = handle.lock();
            if (parent && parent->IsSelected())
                return;
        }
    }
    if (behavior)
        behavior->MoveBy(*this, displacement);
}

void ktAttachedItem::Notify(int code)
{
    if (code == 1 && behavior)
        behavior->Attach(*this);
}

void ktAttachedItem::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const
{
    (void)lookup;
    items = parents;
}

bool ktAttachedItem::HasMissingParent() const
{
    for (const auto& handle : parents)
        if (handle.expired())
            return true;
    return false;
}

void ktAttachedItem::CopyDisplayPropertiesFrom(const std::shared_ptr<ktItem>& other)
{
    ktItem::CopyDisplayPropertiesFrom(other);
    const auto* attached = dynamic_cast<const ktAttachedItem*>(other.get());
    if (attached && behavior && HasSameParents(*attached))
        behavior->CopyStateFrom(attached->behavior);
}

s_point ktAttachedItem::GetAttachmentPoint(int index) const
{
    return behavior ? behavior->GetPosition(*this, index) : s_point(0.0, 0.0);
}

void ktAttachedItem::DragAttachment(const s_point& point, int index)
{
    if (behavior)
        behavior->SetPosition(*this, point, index);
}

void ktAttachedItem::ResetAttachment()
{
    if (behavior)
        behavior->Reset();
}

s_vector ktAttachedItem::GetOffset() const
{
    return s_vector(0.0, 0.0);
}
