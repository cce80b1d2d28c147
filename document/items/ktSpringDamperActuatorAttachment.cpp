#include "document/items/ktSpringDamperActuatorAttachment.h"

#include "document/items/ktAngleAttachment.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktTwoPointAttachment.h"

namespace
{
constexpr int kElementTypes[] = {1, 2, 3};

int TypeCodeOf(const ktAttachedItem& item)
{
    const auto* element = dynamic_cast<const ktSpringDamperActuator*>(&item);
    return element ? element->typeCode : -1;
}
} // namespace

ktSpringDamperActuatorAttachment::ktSpringDamperActuatorAttachment(const ktSpringDamperActuatorAttachment& other)
    : ktAttachedItemBehavior(other)
{
    for (const auto& [code, sub] : other.subBehaviors)
        subBehaviors[code] = sub ? sub->Clone() : nullptr;
}

std::shared_ptr<ktAttachedItemBehavior> ktSpringDamperActuatorAttachment::Clone() const
{
    return std::make_shared<ktSpringDamperActuatorAttachment>(*this);
}

ktAttachedItemBehavior* ktSpringDamperActuatorAttachment::GetSubBehavior(int typeCode) const
{
    const auto found = subBehaviors.find(typeCode);
    return found == subBehaviors.end() ? nullptr : found->second.get();
}

ktAttachedItemBehavior* ktSpringDamperActuatorAttachment::Current(const ktAttachedItem& item) const
{
    const int code = TypeCodeOf(item);
    return code < 0 ? nullptr : GetSubBehavior(code);
}

void ktSpringDamperActuatorAttachment::MoveBy(ktAttachedItem& item, const s_vector& displacement)
{
    if (ktAttachedItemBehavior* sub = Current(item))
        sub->MoveBy(item, displacement);
}

void ktSpringDamperActuatorAttachment::Attach(ktAttachedItem& item)
{
    if (ktAttachedItemBehavior* sub = Current(item))
        sub->Attach(item);
}

s_point ktSpringDamperActuatorAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    const ktAttachedItemBehavior* sub = Current(item);
    return sub ? sub->GetPosition(item, index) : s_point(0.0, 0.0);
}

void ktSpringDamperActuatorAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    if (ktAttachedItemBehavior* sub = Current(item))
        sub->SetPosition(item, point, index);
}

void ktSpringDamperActuatorAttachment::ScaleBy(KRReal factor)
{
    for (const auto& entry : subBehaviors)
        if (entry.second)
            entry.second->ScaleBy(factor);
}

void ktSpringDamperActuatorAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    const auto same = std::dynamic_pointer_cast<ktSpringDamperActuatorAttachment>(other);
    if (!same)
        return;
    for (const auto& [code, sub] : subBehaviors)
    {
        const auto theirs = same->subBehaviors.find(code);
        if (sub && theirs != same->subBehaviors.end() && theirs->second)
            sub->CopyStateFrom(theirs->second);
    }
}

ktSpringDamperActuatorLinearAttachment::ktSpringDamperActuatorLinearAttachment()
{
    for (const int code : kElementTypes)
        subBehaviors[code] = std::make_shared<ktTwoPointAttachment>();
}

std::shared_ptr<ktAttachedItemBehavior> ktSpringDamperActuatorLinearAttachment::Clone() const
{
    return std::make_shared<ktSpringDamperActuatorLinearAttachment>(*this);
}

ktSpringDamperActuatorRotationalAttachment::ktSpringDamperActuatorRotationalAttachment(
    const vnAngleQuadrant& quadrant)
{
    for (const int code : kElementTypes)
        subBehaviors[code] = std::make_shared<ktLineLineAngleAttachment>(quadrant);
}

std::shared_ptr<ktAttachedItemBehavior> ktSpringDamperActuatorRotationalAttachment::Clone() const
{
    return std::make_shared<ktSpringDamperActuatorRotationalAttachment>(*this);
}
