#include "document/items/ktPointAttachment.h"

#include "document/items/ktAttachedItem.h"
#include "engine/solver/GraphTypeCodes.h"

namespace
{
// Parent 0's location; false when the parent is gone or has none.
bool ParentLocation(const ktAttachedItem& item, s_point& location)
{
    const auto parent = item.LockParent(0);
    return parent && parent->GetLocation(location);
}

// Parent 0's engine object when it is a curve: a conic, a circle, a function graph, a
// parametric or polar curve, a locus, an envelope, an arc or another curve approximation. Told by type code, as every paint asks:
// a cast across the symbolic twins' bases costs more than the whole placement. The handle
// keeps the object alive while it is used.
const gobject* ParentCurve(const ktAttachedItem& item, KRGObject& hold)
{
    const auto parent = item.LockParent(0);
    if (!parent)
        return nullptr;
    hold = parent->GetEngineObject();
    if (!hold)
        return nullptr;
    switch (hold->type_code())
    {
    case graph_type::gellipse:
    case graph_type::gcentral_conic:
    case graph_type::gbasic_circle:
    case graph_type::gcircle:
    case graph_type::SymGFunction:
    case graph_type::SymGPolarFunction:
    case graph_type::SymGLocus:
    case graph_type::SymGEnvelope:
    case graph_type::SymGCircleEnvelope:
    case graph_type::SymGParametricCurve:
    case graph_type::SymGDraggableParametricCurve:
    case graph_type::gcurve_approximation:
        return hold.Get();
    default:
        return nullptr;
    }
}
} // namespace

s_point PositionFromParentLocation(const ktAttachedItem& item, const s_vector& offset)
{
    s_point location;
    return ParentLocation(item, location) ? s_point(location + offset) : s_point(0.0, 0.0);
}

void StoreOffsetFromParentLocation(const ktAttachedItem& item, const s_point& point, s_vector& offset)
{
    s_point location;
    if (ParentLocation(item, location))
        offset = point - location;
}

// ---------------------------------------------------------------------------------------
// ktPointOffsetAttachment

s_point ktPointOffsetAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    (void)index;
    return item.LockParent(0) ? s_point(offset) : s_point(0.0, 0.0);
}

void ktPointOffsetAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    (void)index;
    if (item.LockParent(0))
        offset = point;
}

// ---------------------------------------------------------------------------------------
// ktCurveAttachment

s_point ktCurveAttachment::GetPosition(const ktAttachedItem& item, int index) const
{
    (void)index;
    KRGObject hold;
    const gobject* curve = ParentCurve(item, hold);
    return curve ? s_point(curve->point_at_parameter(parameter) + offset) : s_point(0.0, 0.0);
}

void ktCurveAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int index)
{
    (void)index;
    KRGObject hold;
    const gobject* curve = ParentCurve(item, hold);
    if (!curve)
        return;
    int status = 0;
    const s_point anchor = curve->project_point(point, parameter, status);
    offset = point - anchor;
}

void ktCurveAttachment::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    if (const auto* same = dynamic_cast<const ktCurveAttachment*>(other.get()))
    {
        offset = same->offset;
        parameter = same->parameter;
    }
}
