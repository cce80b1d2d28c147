#include "document/items/ktConic.h"

#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"

namespace
{
bool IsEnginePoint(const gobject* object)
{
    return object && object->type_code() == graph_type::gpoint;
}

s_point VertexLocation(const gobject* vertex)
{
    return vertex ? vertex->point() : s_point(0.0, 0.0);
}

// The conic's value and type for the positional queries; false for a missing conic or a
// type above 3.
bool PositionalValue(const gcentral_conic* conic, s_ellipse& value)
{
    if (!conic)
        return false;
    value = conic->conic();
    return value.kind >= kind_ellipse && value.kind <= kind_line_pair;
}
} // namespace

gcentral_conic* ktConic::EngineConic() const
{
    if (!engineObject || engineObject->type_code() != graph_type::gcentral_conic)
        return nullptr;
    return dynamic_cast<gcentral_conic*>(engineObject.Get());
}

std::int32_t ktConic::GetConicType() const
{
    const gcentral_conic* conic = EngineConic();
    if (!conic)
        return ktConicType::Undetermined;
    const s_ellipse value = conic->conic();
    return value.kind >= kind_ellipse && value.kind <= kind_unclassified ? value.kind : ktConicType::Undetermined;
}

std::int32_t ktConic::GetStoredConicType() const
{
    const gcentral_conic* conic = EngineConic();
    if (!conic)
        return ktConicType::Undetermined;
    const std::int32_t kind = conic->kind();
    return kind >= kind_ellipse && kind <= kind_unclassified ? kind : ktConicType::Undetermined;
}

ktDisplayKind ktConic::ConicDisplayKind() const
{
    switch (GetConicType())
    {
    case ktConicType::Ellipse: return 27;
    case ktConicType::Hyperbola: return 29;
    case ktConicType::Parabola: return 28;
    default: return 1;
    }
}

s_point ktConic::GetCenterLocation() const
{
    const gcentral_conic* conic = EngineConic();
    return conic ? conic->conic().point1 : s_point(0.0, 0.0);
}

gobject* ktConic::GetFirstVertex() const
{
    const gcentral_conic* conic = EngineConic();
    return conic ? conic->first_object() : nullptr;
}

gobject* ktConic::GetSecondVertex() const
{
    const gcentral_conic* conic = EngineConic();
    return conic ? conic->second_object() : nullptr;
}

gobject* ktConic::GetThirdVertex() const
{
    const gcentral_conic* conic = EngineConic();
    return conic ? conic->third_object() : nullptr;
}

s_point ktConic::GetFirstVertexLocation() const
{
    return VertexLocation(GetFirstVertex());
}

s_point ktConic::GetThirdVertexLocation() const
{
    return VertexLocation(GetThirdVertex());
}

bool ktConic::IsDefinedBy(const gobject* a, const gobject* b, const gobject* c) const
{
    const std::int32_t type = GetConicType();
    if (type != ktConicType::Ellipse && type != ktConicType::Hyperbola)
        return false;
    const gobject* first = GetFirstVertex();
    const gobject* second = GetSecondVertex();
    const gobject* third = GetThirdVertex();
    if (!first || !second || !third || !IsEnginePoint(a) || !IsEnginePoint(b) || !IsEnginePoint(c))
        return false;
    return a == first && b == second && c == third;
}

bool ktConic::IsParabolaDefinedBy(const gobject* a, const gobject* b) const
{
    if (GetConicType() != ktConicType::Parabola || !IsEnginePoint(a) || !IsEnginePoint(b))
        return false;
    return a == GetSecondVertex() && b == GetFirstVertex();
}

bool ktConic::GetLocation(s_point& location) const
{
    s_ellipse value;
    if (!PositionalValue(EngineConic(), value))
        return false;
    if (value.kind == kind_parabola)
    {
        // Written for the callers that ignore the answer (GetPosition); a parabola has no
        // centre to report.
        location = s_point((value.point2 + value.point1) * KRReal(0.5));
        return false;
    }
    location = value.point1;
    return true;
}

bool ktConic::GetEllipseFrame(s_point& centre, s_vector& firstAxis, s_vector& secondAxis) const
{
    s_ellipse value;
    if (!PositionalValue(EngineConic(), value))
        return false;
    centre = value.point1;
    switch (value.kind)
    {
    case kind_parabola:
    {
        const s_vector v = value.point2 - value.point1;
        secondAxis = v;
        firstAxis = s_vector(v.y, -v.x);
        break;
    }
    case kind_line_pair:
        firstAxis = s_vector(1.0, 0.0);
        secondAxis = s_vector(0.0, 1.0);
        break;
    default:
        firstAxis = value.point2 - value.point1;
        secondAxis = value.point3() - value.point1;
        break;
    }
    return true;
}

bool ktConic::GetLabelAnchor(s_point& anchor) const
{
    if (hasStoredPosition)
    {
        anchor = storedPosition;
        return true;
    }
    s_ellipse value;
    if (!PositionalValue(EngineConic(), value))
        return false;
    if (value.kind == kind_ellipse || value.kind == kind_hyperbola)
        anchor = s_point(value.point1 - (value.point3() - value.point1));
    else
        anchor = value.point1;
    return true;
}

s_region GetConicExtent(const ktConic& conic)
{
    const KRGObject object = conic.GetEngineObject();
    const auto* engineConic = dynamic_cast<const gcentral_conic*>(object.Get());
    if (conic.GetConicType() != ktConicType::Ellipse || !engineConic)
        return s_region();
    const s_ellipse value = engineConic->conic();
    // Turned so that its first axis is parallel to the x axis, the ellipse spans the centre
    // plus and minus its semi-axes; that box turned back, and boxed again, is the extent.
    s_point onFirstAxis;
    int status = 0;
    value.point_at_parameter(onFirstAxis, KRReal(0.0), status);
    const KRReal angle = vector_angle(onFirstAxis - value.point1);
    KRReal a, b;
    value.get_semi_axes(a, b);
    const s_vector half(fabs(a), fabs(b));
    const s_region aligned(s_point(value.point1 - half), s_point(value.point1 + half));
    return rotation_about(angle, value.point1).apply_to_region(aligned);
}
