#include "document/items/ktItem.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktResultSettings.h"
#include "engine/core/SymExpression.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

namespace
{
bool IsKnown(const gobject* object)
{
    return object != nullptr && object->is_known();
}
} // namespace

bool IsDeterminedEngineObject(const gobject* object)
{
    // The planner never places a mechanics object, so it is never marked known; the items it
    // acts on decide through the item's referenced items.
    if (object != nullptr && object->is_mechanics())
        return true;
    if (!IsKnown(object))
        return false;
    switch (object->type_code())
    {
    case graph_type::gsegment:
    case graph_type::gvector: {
        // A segment is carried by its ends: it is drawn only once both are placed.
        const auto* segment = dynamic_cast<const gsegment*>(object);
        return segment && IsKnown(segment->first_end()) && IsKnown(segment->second_end());
    }
    case graph_type::gcircle: {
        const auto* circle = dynamic_cast<const gcircle*>(object);
        return circle && IsKnown(circle->centre()) && IsKnown(circle->through_point());
    }
    default:
        return true;
    }
}

void ktItem::SetDisplayProperties(const ktDisplayProperties& properties)
{
    displayProperties = properties;
}

void ktItem::OnDisplayPropertiesChanged(const ktDisplayProperties& properties)
{
    (void)properties;
}

ktDisplayProperties& ktItem::GetDisplayProperties()
{
    return displayProperties;
}

int ktItem::GetMenuFlags() const
{
    return 0;
}

void ktItem::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    added = 0;
    permitted = (ktPropertyMask{1} << 44) - 1;
}

void ktItem::MoveBy(const s_vector& displacement, int flags)
{
    (void)displacement, (void)flags;
}

void ktItem::Drag(const s_point& from, const s_point& to, int flags)
{
    MoveBy(to - from, flags);
}

void ktItem::ResizeBy(const s_vector& displacement, int handleMask)
{
    (void)displacement, (void)handleMask;
}

void ktItem::DragResize(const s_point& from, const s_point& to, int handleMask)
{
    ResizeBy(to - from, handleMask);
}

void ktItem::Notify(int code)
{
    (void)code;
}

int ktItem::GetCategory() const
{
    return ktItemCategory::Other;
}

int ktItem::GetSecondCategory() const
{
    return GetCategory();
}

bool ktItem::IsSelected() const
{
    return GetEngineObject().IsSelected();
}

void ktItem::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const
{
    (void)lookup;
    items.clear();
}

bool ktItem::IsShownOnlyWhenSelected() const
{
    return false;
}

bool ktItem::IsVisible(const ItemLookup& lookup, bool ignoreHidden) const
{
    if (!ignoreHidden && !displayProperties.GetVisible(GetDisplayKind()))
        return false;
    const KRGObject object = GetEngineObject();
    if (object && !IsDeterminedEngineObject(object.Get()))
        return false;

    std::vector<std::weak_ptr<ktItem>> referenced;
    GetReferencedItems(referenced, lookup);
    if (IgnoresReferencedVisibility())
    {
    }
    else if (IsGroupConstraint())
    {
        bool anyVisible = false;
        for (const auto& handle : referenced)
        {
            const auto item = handle.lock();
            if (item && item->IsVisible(lookup, ignoreHidden))
            {
                anyVisible = true;
                break;
            }
        }
        if (!anyVisible)
            return false;
    }
    else
    {
        for (const auto& handle : referenced)
        {
            const auto item = handle.lock();
            if (!item || !item->IsVisible(lookup, ignoreHidden))
                return false;
        }
    }

    if (IsShownOnlyWhenSelected() && !emphasised && !IsSelected())
    {
        for (const auto& handle : referenced)
        {
            const auto item = handle.lock();
            if (item && item->IsSelected())
                return true;
        }
        return false;
    }
    return true;
}

bool ktItem::IsGroupConstraint() const
{
    return false;
}

bool ktItem::IgnoresReferencedVisibility() const
{
    return false;
}

bool ktItem::HasMissingParent() const
{
    return false;
}

void ktItem::SetSelected(bool selected)
{
    GetEngineObject().SetSelected(selected);
}

bool ktItem::SetEngineObject(const KRGObject& object)
{
    (void)object;
    return false;
}

KRGObject ktItem::GetEngineObject() const
{
    return KRGObject();
}

bool ktItem::GetLocation(s_point& location) const
{
    (void)location;
    return false;
}

s_point ktItem::GetPosition() const
{
    s_point position(0.0, 0.0);
    GetLocation(position);
    return position;
}

bool ktItem::GetEllipseFrame(s_point& centre, s_vector& firstAxis, s_vector& secondAxis) const
{
    (void)centre, (void)firstAxis, (void)secondAxis;
    return false;
}

bool ktItem::GetLabelAnchor(s_point& anchor) const
{
    (void)anchor;
    return false;
}

bool ktItem::GetResultSettings(ktResultSettings& settings, int index) const
{
    (void)index;
    return GetResultSettings(settings);
}

bool ktItem::GetResultSettings(ktResultSettings& settings) const
{
    (void)settings;
    return false;
}

bool ktItem::SetResultSettings(const ktResultSettings& settings, int index)
{
    (void)index;
    return SetResultSettings(settings);
}

bool ktItem::SetResultSettings(const ktResultSettings& settings)
{
    (void)settings;
    return false;
}

int ktItem::GetResultCount() const
{
    return 0;
}

void ktItem::GetResult(ktResult& result, int index) const
{
    (void)index;
    result = ktResult();
}

void ktItem::GetDisplayResult(ktResult& result, int index) const
{
    GetResult(result, index);
}

bool ktItem::HasSymbolicResult() const
{
    return GetValueMode() == ktValueMode::Symbolic && GetResultCount() >= 1;
}

ktValueMode ktItem::GetValueMode() const
{
    return ktValueMode::Symbolic;
}

int ktItem::GetConstraintKind() const
{
    return ktConstraintKind::None;
}

bool ktItem::GetConstraintFlag() const
{
    return false;
}

void ktItem::SetConstraintFlag(bool unlocked)
{
    (void)unlocked;
}

bool ktItem::IsAnnotation() const
{
    return GetCategory() == ktItemCategory::Annotation;
}

bool ktItem::IsMeasurement() const
{
    return GetCategory() == ktItemCategory::Measurement;
}

bool ktItem::IsValuedConstraint() const
{
    return GetConstraintKind() == ktConstraintKind::Valued;
}

bool ktItem::CanConvertToReal() const
{
    return HasSymbolicResult();
}

bool ktItem::HasRealResult() const
{
    return GetValueMode() == ktValueMode::Real && GetResultCount() > 0;
}

void ktItem::CopyDisplayPropertiesFrom(const std::shared_ptr<ktItem>& other)
{
    if (other)
        SetDisplayProperties(other->GetDisplayProperties());
}

int ktItem::GetSymbolicResultCount() const
{
    return 0;
}

SymExpression ktItem::GetSymbolicResult(int index) const
{
    (void)index;
    return SymExpression();
}

bool ktItem::IsEquivalentTo(const std::shared_ptr<ktItem>& other) const
{
    (void)other;
    return false;
}

wxString ktItem::GetIconName() const
{
    if (IsAnnotation())
        return "art_annotation.png";
    if (GetConstraintKind() != ktConstraintKind::None)
        return GetConstraintFlag() ? "art_constraint_unlocked.png" : "art_constraint.png";
    if (IsMeasurement())
        return HasSymbolicResult() ? "art_measurement_symbolic.png" : "art_measurement.png";
    return wxString();
}
