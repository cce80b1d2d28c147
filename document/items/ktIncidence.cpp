#include "document/items/ktIncidence.h"

#include "engine/core/ToleranceTests.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"

#include <utility>

namespace
{
bool IncidenceEndIsPoint(const gobject* object)
{
    return object && object->type_code() == graph_type::gpoint;
}
} // namespace

bool ktIncidence::Joins(const KRGObject& p, const KRGObject& q) const
{
    const auto* joining = dynamic_cast<const edge*>(engineObject.Get());
    if (!joining || engineObject->type_code() != graph_type::gincidence || !joining->first_end ||
        !joining->second_end)
        return false;
    return (joining->first_end == p.Get() && joining->second_end == q.Get()) ||
           (joining->first_end == q.Get() && joining->second_end == p.Get());
}

bool ktIncidence::GetEnds(const gobject*& first, const gobject*& second) const
{
    const gobject* object = engineObject.Get();
    if (!object)
        return false;
    const int code = object->type_code();
    if (code != graph_type::gincidence && code != graph_type::gon_curve)
        return false;
    const auto* joining = dynamic_cast<const edge*>(object);
    if (!joining || !joining->first_end || !joining->second_end)
        return false;
    first = joining->first_end;
    second = joining->second_end;
    return true;
}

KRGObject ktIncidence::GetPointObject() const
{
    const gobject* first = nullptr;
    const gobject* second = nullptr;
    if (!GetEnds(first, second))
        return KRGObject();
    if (IncidenceEndIsPoint(first))
        return KRGObject(const_cast<gobject*>(first));
    if (IncidenceEndIsPoint(second))
        return KRGObject(const_cast<gobject*>(second));
    return KRGObject();
}

KRGObject ktIncidence::GetCurveObject() const
{
    const gobject* first = nullptr;
    const gobject* second = nullptr;
    if (!GetEnds(first, second))
        return KRGObject();
    if (!IncidenceEndIsPoint(first))
        return KRGObject(const_cast<gobject*>(first));
    if (IncidenceEndIsPoint(second))
        return KRGObject();
    return KRGObject(const_cast<gobject*>(second));
}

bool ktIncidence::GetPointLocation(s_point& location, KRReal& parameter) const
{
    const KRGObject point = GetPointObject();
    if (!point)
        return false;
    location = point.GetPoint();
    // The engine keeps no parameter on the point itself: the curve's projection gives it.
    parameter = KRReal(0.0);
    if (const KRGObject curve = GetCurveObject(); curve && (curve.as_curve() || curve.as_circle()))
    {
        KRReal projected(0.0);
        int status = 0;
        curve->project_point(location, projected, status);
        parameter = projected;
    }
    return true;
}

void ktIncidence::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                                     const ktItem::ItemLookup& lookup) const
{
    items.clear();
    const KRGObject point = GetPointObject();
    const KRGObject curve = GetCurveObject();
    items.push_back(point ? lookup.FindItem(point.Get()) : std::weak_ptr<ktItem>());
    items.push_back(curve ? lookup.FindItem(curve.Get()) : std::weak_ptr<ktItem>());
}

bool ktIncidence::GetTangentLine(s_line& line) const
{
    s_point position;
    KRReal parameter;
    if (!GetPointLocation(position, parameter))
        return false;
    const KRGObject curve = GetCurveObject();
    if (!curve)
        return false;
    if (curve.as_line())
    {
        line = curve.GetLine();
        return true;
    }
    if (curve->type_code() == graph_type::gcircle)
    {
        const auto* circle = dynamic_cast<const gcircle*>(curve.Get());
        if (!circle || !circle->centre())
            return false;
        const s_vector radial = position - circle->centre()->point();
        if (IsNearlyZero(radial.length()))
            return false;
        line = s_line(radial, position);
        line.normalize();
        return true;
    }
    // Loci, envelopes, function graphs, parametric curves and central conics share the
    // curve vertex's tangent at the foot of the point.
    const bool curved = curve.as_locus() || curve.as_curve() || curve->type_code() == graph_type::gcentral_conic;
    const auto* shaped = curved ? dynamic_cast<const gcurve*>(curve.Get()) : nullptr;
    if (!shaped)
        return false;
    line = shaped->tangent_line(position);
    line.normalize();
    return true;
}

ktTempIncidence::ktTempIncidence(KRGObject incidence, const s_line& line)
    : ktIncidence(std::move(incidence)), line_(line)
{
    if (const auto* joining = dynamic_cast<const edge*>(engineObject.Get()))
    {
        firstEnd_ = KRGObject(joining->first_end);
        secondEnd_ = KRGObject(joining->second_end);
    }
}
