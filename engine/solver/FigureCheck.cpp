#include "engine/solver/FigureCheck.h"

#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Lengths are checked to this fraction of the figure's size (at least 1), angles to this many
// radians: well above the rounding of the closed-form steps, well below anything drawn.
constexpr double RelativeTolerance = 1e-6;

enum class ShapeInFigureCheck
{
    Point,
    Line,
    Circle,
    Other
};

// By type code, not by the current value's code: an arc's value code is a segment's.
ShapeInFigureCheck ShapeOfInFigureCheck(const gobject* object)
{
    switch (object ? object->type_code() : -1)
    {
    case graph_type::gpoint:
        return ShapeInFigureCheck::Point;
    case graph_type::gline:
    case graph_type::gsegment:
    case graph_type::gvector:
        return ShapeInFigureCheck::Line;
    case graph_type::gbasic_circle:
    case graph_type::gcircle:
        return ShapeInFigureCheck::Circle;
    default:
        return ShapeInFigureCheck::Other;
    }
}

// A non-finite defect never holds.
bool Within(const KRReal& defect, double tolerance)
{
    return defect.IsFinite() && std::fabs(defect.value) < tolerance;
}

KRReal DistanceFromLine(const s_point& p, const gobject& line)
{
    s_line l = line.line();
    l.normalize();
    return fabs(signed_distance(p, l));
}

KRReal DistanceFromCircle(const s_point& p, const gobject& circle)
{
    const s_circle c = circle.circle();
    return fabs(distance(p, c.center) - fabs(c.radius));
}

// The distance between the ends that a distance or incidence measures, as the steps place
// them: between points, from a line, from a circle's circumference. Not finite for the pairs
// that are not measured here.
KRReal MeasuredBetween(const gobject& a, const gobject& b)
{
    const ShapeInFigureCheck sa = ShapeOfInFigureCheck(&a);
    const ShapeInFigureCheck sb = ShapeOfInFigureCheck(&b);
    if (sa == ShapeInFigureCheck::Point && sb == ShapeInFigureCheck::Point)
        return distance(a.point(), b.point());
    if (sa == ShapeInFigureCheck::Point && sb == ShapeInFigureCheck::Line)
        return DistanceFromLine(a.point(), b);
    if (sa == ShapeInFigureCheck::Line && sb == ShapeInFigureCheck::Point)
        return DistanceFromLine(b.point(), a);
    if (sa == ShapeInFigureCheck::Point && sb == ShapeInFigureCheck::Circle)
        return DistanceFromCircle(a.point(), b);
    if (sa == ShapeInFigureCheck::Circle && sb == ShapeInFigureCheck::Point)
        return DistanceFromCircle(b.point(), a);
    return KRReal().SetKind(KRReal::Indeterminate);
}

bool DistanceHolds(const edge& e, const KRReal& required, double tolerance)
{
    if (!e.first_end || !e.second_end)
        return true;
    const KRReal measured = MeasuredBetween(*e.first_end, *e.second_end);
    if (measured.kind == KRReal::Indeterminate)
        return true;
    // A negative distance asks for the other side of a line, not for a shorter distance.
    return Within(measured - fabs(required), tolerance);
}

// The undirected angle of two lines, in [0, pi / 2], against the required angle reduced the
// same way.
bool AngleHolds(const gangle& e, double tolerance)
{
    if (!e.first_end || !e.second_end)
        return true;
    const KRReal required = e.value();
    const s_vector n1 = e.first_end->line().normal;
    const s_vector n2 = e.second_end->line().normal;
    if (!required.IsFinite() || !n1.x.IsFinite() || !n1.y.IsFinite() || !n2.x.IsFinite() || !n2.y.IsFinite())
        return false;
    constexpr double Pi = std::numbers::pi;
    const double cross = n1.x.value * n2.y.value - n1.y.value * n2.x.value;
    const double dot = n1.x.value * n2.x.value + n1.y.value * n2.y.value;
    const double between = std::atan2(std::fabs(cross), dot);
    const double measured = std::min(between, Pi - between);
    double wanted = std::fmod(required.value, Pi);
    if (wanted < 0.0)
        wanted += Pi;
    wanted = std::min(wanted, Pi - wanted);
    return std::fabs(measured - wanted) < tolerance;
}

// The required line and the object's line, each with a unit normal, agree up to the
// orientation, which an equation does not give.
bool LineEquationHolds(const edge& e, double tolerance)
{
    if (!e.first_end)
        return true;
    s_line required = e.line();
    s_line current = e.first_end->line();
    required.normalize();
    current.normalize();
    const auto agree = [&](double sign) {
        return Within(required.normal.x - KRReal(sign) * current.normal.x, tolerance) &&
               Within(required.normal.y - KRReal(sign) * current.normal.y, tolerance) &&
               Within(required.c - KRReal(sign) * current.c, tolerance);
    };
    return agree(1.0) || agree(-1.0);
}

// The largest coordinate of a point of the figure, at least 1.
double FigureSize(const gob_list& objects)
{
    double size = 1.0;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        if (object->type_code() != graph_type::gpoint)
            continue;
        const s_point p = object->point();
        if (p.x.IsFinite())
            size = std::max(size, std::fabs(p.x.value));
        if (p.y.IsFinite())
            size = std::max(size, std::fabs(p.y.value));
    }
    return size;
}

} // namespace

FigureSnapshot::FigureSnapshot(const gob_list& objects)
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        // Edges carry no shape; the cheap test spares the cast on half the objects.
        if (object->is_edge())
            continue;
        if (auto* shape = dynamic_cast<gbasic_geomobj*>(object))
            values_.emplace_back(KRGObject(object), shape->current_value());
    }
}

void FigureSnapshot::restore() const
{
    for (const auto& [object, value] : values_)
        static_cast<gbasic_geomobj*>(object.Get())->replace_value(value);
}

bool constraint_holds(const edge& e, double tolerance)
{
    switch (e.type_code())
    {
    case graph_type::gincidence:
        return DistanceHolds(e, KRReal(0.0), tolerance);
    case graph_type::gdistance:
        return DistanceHolds(e, e.value(), tolerance);
    case graph_type::gangle:
        return AngleHolds(static_cast<const gangle&>(e), RelativeTolerance);
    case graph_type::gline_equation:
        return LineEquationHolds(e, tolerance);
    case graph_type::gtangency:
    case graph_type::gconcentric:
    case graph_type::gradius:
    case graph_type::gdirection:
    case graph_type::gcoordinates:
    case graph_type::gvector_difference:
    case graph_type::gcircle_equation:
        return e.is_satisfied(KRReal(tolerance));
    default:
        return true;
    }
}

edge* first_broken_constraint(const gob_list& objects)
{
    const double tolerance = RelativeTolerance * FigureSize(objects);
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        if (!object->is_edge() || object->temporary || (object->plan_flags & plan_flag::Relaxed))
            continue;
        auto* e = static_cast<edge*>(object);
        if (!constraint_holds(*e, tolerance))
            return e;
    }
    return nullptr;
}
