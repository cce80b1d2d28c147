// The tangency constraint and where its two curves touch.

#include "document/items/ktGeometricConstraints.h"

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/pen.h>

namespace
{
// The tangency edges hold raw end pointers: an edge the engine purged names nothing.
const edge* TangencyEdge(const gobject* object)
{
    if (!object || object->is_deleted())
        return nullptr;
    const int type = object->type_code();
    if (type != graph_type::gtangency && type != graph_type::gellipse_tangency)
        return nullptr;
    return dynamic_cast<const edge*>(object);
}

const gcurve_tangent* CurveTangent(const gobject* object)
{
    if (!object || object->type_code() != graph_type::gcurve_tangent)
        return nullptr;
    return dynamic_cast<const gcurve_tangent*>(object);
}

const gcircle* CircleOf(const KRGObject& object)
{
    return dynamic_cast<const gcircle*>(object.as_circle());
}

// Both circles touch where the larger one meets the ray from its centre to the other
// centre, outside or inside alike; equal radii take the second circle as the larger.
bool ContactOfCircles(const gcircle& c1, const gcircle& c2, s_point& point)
{
    const bool firstLarger = c1.circle().radius > c2.circle().radius;
    const gcircle& larger = firstLarger ? c1 : c2;
    const gcircle& other = firstLarger ? c2 : c1;
    if (!larger.centre() || !other.centre())
        return false;
    const s_point a = larger.centre()->point();
    const s_vector u = (other.centre()->point() - a).normalized();
    point = s_point(a + larger.circle().radius * u);
    return true;
}

// Where a line touches a central conic: the tangent line bisects the focal lines at the
// contact point, so the mirror image of one focus lies on the line through the contact
// point and the other focus (a parabola's second focus stands for its direction).
bool ContactOfConicAndLine(const gcentral_conic& conic, const s_line& tangent, s_point& point)
{
    const s_ellipse& value = conic.conic();
    s_point f1;
    s_point f2;
    value.get_foci(f1, f2);
    s_point mirrored;
    s_point other;
    if (value.kind == kind_ellipse || value.kind == kind_hyperbola)
    {
        mirrored = reflection_transform(tangent).apply_to_point(f1);
        other = f2;
    }
    else if (value.kind == kind_parabola)
    {
        mirrored = reflection_transform(tangent).apply_to_point(f2);
        other = f1;
    }
    else
        return false;
    const s_line through = line_through_points(mirrored, other, s_line());
    int flag = construction_flag::Found;
    point = intersect_lines(through, tangent, flag, mirrored);
    return true;
}
} // namespace

ktTangency::ktTangency(KRGObject object, std::weak_ptr<ktItem> contactPoint)
    : ktOnEngineObject<ktItem>(std::move(object)), contactPointItem(std::move(contactPoint))
{
    displayProperties.SetLineStyle(wxPENSTYLE_LONG_DASH);
    displayProperties.SetLineWidth(1);
}

gobject* ktTangency::GetTangencyObject() const
{
    gobject* object = engineObject.Get();
    if (TangencyEdge(object) || CurveTangent(object))
        return object;
    return nullptr;
}

KRGObject ktTangency::GetFirstCurve() const
{
    if (const edge* tangency = TangencyEdge(engineObject.Get()))
        return KRGObject(tangency->first_end);
    if (const gcurve_tangent* tangent = CurveTangent(engineObject.Get()))
        return KRGObject(tangent->first_part());
    return KRGObject();
}

KRGObject ktTangency::GetSecondCurve() const
{
    if (const edge* tangency = TangencyEdge(engineObject.Get()))
        return KRGObject(tangency->second_end);
    if (const gcurve_tangent* tangent = CurveTangent(engineObject.Get()))
        return KRGObject(tangent->derived_part());
    return KRGObject();
}

KRGObject ktTangency::GetTangentPoint() const
{
    if (const gcurve_tangent* tangent = CurveTangent(engineObject.Get()))
        return KRGObject(tangent->second_part());
    return KRGObject();
}

bool ktTangency::IsBetween(const KRGObject& a, const KRGObject& b) const
{
    const KRGObject first = GetFirstCurve();
    const KRGObject second = GetSecondCurve();
    if (!first || !second || !a || !b)
        return false;
    return (a.Get() == first.Get() && b.Get() == second.Get()) || (a.Get() == second.Get() && b.Get() == first.Get());
}

void ktTangency::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const
{
    items.clear();
    if (!GetTangencyObject())
        return;
    for (const KRGObject& curve : {GetFirstCurve(), GetSecondCurve()})
        items.push_back(curve ? lookup.FindItem(curve.Get()) : std::weak_ptr<ktItem>());
}

void ktTangency::GetContactPoint(s_point& point) const
{
    const KRGObject c1 = GetFirstCurve();
    const KRGObject c2 = GetSecondCurve();
    if (!c1 || !c2)
        return;
    const gcircle* circle1 = CircleOf(c1);
    const gcircle* circle2 = CircleOf(c2);
    if (circle1 && circle2)
    {
        ContactOfCircles(*circle1, *circle2, point);
        return;
    }
    if (circle1 || circle2)
    {
        const gcircle* circle = circle1 ? circle1 : circle2;
        const gobject* line = c2.as_line() ? c2.as_line() : c1.as_line();
        if (line && circle->centre())
            point = foot_of_perpendicular(circle->centre()->point(), line->line());
        return;
    }
    if (c1.as_curve() || c2.as_curve())
    {
        if (const gcurve_tangent* tangent = CurveTangent(engineObject.Get()); tangent && tangent->second_part())
            point = tangent->second_part()->point();
        return;
    }
    const auto* conic = dynamic_cast<const gcentral_conic*>(
        c1->type_code() == graph_type::gcentral_conic ? c1.Get()
        : c2->type_code() == graph_type::gcentral_conic ? c2.Get()
                                                         : nullptr);
    const gobject* line = c1.as_line() ? c1.as_line() : c2.as_line();
    if (conic && line)
        ContactOfConicAndLine(*conic, line->line(), point);
}

namespace file_ktTangency
{
// The line through the point running along the direction (its own direction, (n.y, -n.x)
// of its normal, is the direction normalised); a zero direction counts as (1, 0).
s_line LineAlong(const s_point& point, const s_vector& direction)
{
    const s_vector along = direction.normalized();
    return s_line(s_vector(-along.y, along.x), point);
}

// The tangent given, the normal through the contact point and the guide's ends.
void FillFromTangent(const s_line& tangent, const s_point& contact, const s_point& a, const s_point& b,
                     ktTangencyMarkGeometry& geometry)
{
    geometry.tangent = s_line(tangent.normal.normalized(), contact);
    geometry.normal = LineAlong(contact, geometry.tangent.normal);
    geometry.contact = contact;
    geometry.a = a;
    geometry.b = b;
}
} // namespace file_ktTangency

bool ktTangency::GetMarkGeometry(ktTangencyMarkGeometry& geometry) const
{
    using namespace file_ktTangency;
    const KRGObject c1 = GetFirstCurve();
    const KRGObject c2 = GetSecondCurve();
    if (!c1 || !c2)
        return false;
    const gcircle* circle1 = CircleOf(c1);
    const gcircle* circle2 = CircleOf(c2);
    if (circle1 && circle2)
    {
        s_point contact;
        if (!ContactOfCircles(*circle1, *circle2, contact))
            return false;
        const bool firstLarger = circle1->circle().radius > circle2->circle().radius;
        const s_point a = (firstLarger ? circle1 : circle2)->centre()->point();
        const s_point b = (firstLarger ? circle2 : circle1)->centre()->point();
        // Concentric circles give no direction: the normal then runs along x.
        const s_vector along = a - b;
        geometry.normal = LineAlong(contact, along);
        geometry.tangent = LineAlong(contact, s_vector(-geometry.normal.normal.x, -geometry.normal.normal.y));
        geometry.contact = contact;
        geometry.a = a;
        geometry.b = b;
        return true;
    }
    if (circle1 || circle2)
    {
        const gcircle* circle = circle1 ? circle1 : circle2;
        const gobject* line = circle1 ? c2.as_line() : c1.as_line();
        if (!line || !circle->centre())
            return false;
        s_line tangent = line->line();
        tangent.normalize();
        const s_point centre = circle->centre()->point();
        const s_point contact = foot_of_perpendicular(centre, tangent);
        FillFromTangent(tangent, contact, centre, contact, geometry);
        return true;
    }
    const gobject* line = c2.as_line() ? c2.as_line() : c1.as_line();
    if (!line)
        return false;
    s_line tangent = line->line();
    tangent.normalize();
    s_point contact;
    if (const gcurve_tangent* curveTangent = CurveTangent(engineObject.Get()))
    {
        if (!curveTangent->second_part())
            return false;
        contact = curveTangent->second_part()->point();
    }
    else
    {
        const gobject* other = line == c2.as_line() ? c1.Get() : c2.Get();
        const auto* conic = other->type_code() == graph_type::gcentral_conic
                                ? dynamic_cast<const gcentral_conic*>(other)
                                : nullptr;
        if (!conic || !ContactOfConicAndLine(*conic, tangent, contact))
            return false;
    }
    FillFromTangent(tangent, contact, s_point(contact + tangent.normal.normalized()), contact, geometry);
    return true;
}
