#include "engine/symgeom/SymPointsAndLines.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymGTransform.h"
#include "engine/symgeom/SymbolicContext.h"

#include <cmath>
#include <numbers>

namespace
{
// Below this squared length a normal has no direction: its polar length is exactly 0.
constexpr double kZeroSquaredLength = 1e-12;

// The coordinates of p with the variable at the trial value.
bool PointAt(SymPoint p, const SymScalar& variable, const KRReal& value, s_point& out)
{
    SymScalar x = p.GetX();
    SymScalar y = p.GetY();
    out = s_point(x.ValueAt(variable, value), y.ValueAt(variable, value));
    return out.x.IsFinite() && out.y.IsFinite();
}

bool EndsAt(const gsegment& segment, const SymScalar& variable, const KRReal& value, s_point& start, s_point& end)
{
    const bool first = PointAt(SymbolicPointOf(segment.first_end()), variable, value, start);
    const bool second = PointAt(SymbolicPointOf(segment.second_end()), variable, value, end);
    return first && second;
}

SymPoint PointBetweenEnds(const gsegment& segment, const SymScalar& t)
{
    const SymPoint p = SymbolicPointOf(segment.first_end());
    const SymPoint q = SymbolicPointOf(segment.second_end());
    return SymPoint(p.GetX() + t * q.GetX() - t * p.GetX(), p.GetY() + t * q.GetY() - t * p.GetY());
}

// The symbolic part of another object of the same family, for take_value.
const SymBasicGeomObj* BasicPartOf(const gobject& other)
{
    return dynamic_cast<const SymBasicGeomObj*>(&other);
}

// The transformation object's symbolic map, when both sides can use one.
const SymTransform* SymbolicMapOf(gtransform* transformation, const SymGeomObj& twin)
{
    if (!twin.Algorithms())
        return nullptr;
    const SymGTransform* map = GetSymTransform(transformation);
    return map ? &map->GetTransform() : nullptr;
}
} // namespace

SymPoint SymbolicPointOf(const gobject* object)
{
    if (!object)
        return SymPoint(SymScalar(0), SymScalar(0));
    if (const SymBasicGeomObj* part = GetSymGeomObj(object))
        return part->GetPoint();
    const s_point p = object->point();
    return SymPoint(SymScalar(p.x), SymScalar(p.y));
}

bool SymbolicPointAt(const gobject* object, const SymScalar& variable, const KRReal& value, s_point& out)
{
    return PointAt(SymbolicPointOf(object), variable, value, out);
}

SymLine SymLineThroughPoints(const SymVector& p, const SymVector& q)
{
    const SymVector normal(-(q.GetY() - p.GetY()), q.GetX() - p.GetX());
    return SymLine(normal, p);
}

// ---------------------------------------------------------------------------------------
// SymGPoint

SymGPoint::SymGPoint(SymGeometryAlgorithms* algorithms, const SymPoint& p)
    : SymVisibleVertex<gpoint>(p.GetNumeric()), SymGCirc(algorithms)
{
    SetPoint(p);
}

void SymGPoint::drag_to(const s_vector& displacement)
{
    gpoint::drag_to(displacement);
    SymScalar& x = StoredScalar(1);
    SymScalar& y = StoredScalar(2);
    x.OfferValue(x.CachedValue() + displacement.x);
    y.OfferValue(y.CachedValue() + displacement.y);
}

void SymGPoint::apply_symbolic_transform(const SymTransform& t)
{
    Transform(t);
    transform_value(t.GetNumeric());
}

void SymGPoint::take_value(const gobject& other)
{
    gpoint::take_value(other);
    if (const SymBasicGeomObj* part = BasicPartOf(other))
        SymBasicGeomObj::operator=(*part);
}

gobject* SymGPoint::new_image(gtransform* transformation)
{
    if (!transformation)
        return Algorithms() ? Clone() : gpoint::new_image(transformation);
    if (SymGPoint* image = NewImagePoint(transformation))
        return image;
    return gpoint::new_image(transformation);
}

SymPoint SymGPoint::PointAtParameter(const SymScalar& t) const
{
    (void)t;
    return GetPoint();
}

void SymGPoint::TakeNumericPosition()
{
    const s_point p = point();
    StoredScalar(1).SetValue(p.x);
    StoredScalar(2).SetValue(p.y);
}

SymGPoint* SymGPoint::NewImagePoint(gtransform* transformation) const
{
    const SymTransform* map = SymbolicMapOf(transformation, *this);
    if (!map)
        return nullptr;
    return new SymGPoint(Algorithms(), map->Apply(GetPoint()));
}

gpoint* SymGPoint::Clone() const
{
    if (!Algorithms())
        return gpoint::clone();
    return new SymGPoint(Algorithms(), GetPoint());
}

bool SymGPoint::IsFixed() const
{
    if (!is_fixed())
        return false;
    const SymPoint p = GetPoint();
    RValue* x = p.GetX().Node();
    RValue* y = p.GetY().Node();
    return x && y && x->IsConstant() && y->IsConstant();
}

bool SymGPoint::PositionAt(const SymScalar& variable, const KRReal& value, s_point& position) const
{
    return PointAt(GetPoint(), variable, value, position);
}

// ---------------------------------------------------------------------------------------
// SymGLine

SymGLine::SymGLine(SymGeometryAlgorithms* algorithms, const SymLine& l)
    : SymVisibleVertex<gline>(l.GetNumericValue()), SymGBasicLine(algorithms)
{
    SetLine(l);
}

void SymGLine::apply_symbolic_transform(const SymTransform& t)
{
    Transform(t);
    transform_value(t.GetNumeric());
}

void SymGLine::take_value(const gobject& other)
{
    gline::take_value(other);
    if (const SymBasicGeomObj* part = BasicPartOf(other))
        SymBasicGeomObj::operator=(*part);
}

gobject* SymGLine::new_image(gtransform* transformation)
{
    if (!transformation)
        return Clone();
    const SymTransform* map = SymbolicMapOf(transformation, *this);
    if (!map)
        return gline::new_image(transformation);
    return new SymGLine(Algorithms(), map->ApplyToLine(GetLine()));
}

SymPoint SymGLine::PointAtParameter(const SymScalar& t) const
{
    SymScalar x, y;
    GetLine().PointAtParameter(t, x, y);
    return SymPoint(x, y);
}

void SymGLine::SetLineValue(const s_line& m)
{
    gline::SetLine(m);
    if (Form() == SymVectorKind::Polar)
    {
        const double a = m.normal.x.value, b = m.normal.y.value;
        const double squared = a * a + b * b;
        const double length = squared > kZeroSquaredLength ? std::sqrt(squared) : 0.0;
        double angle = std::atan2(b, a);
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        StoredScalar(1).OfferValue(KRReal(length));
        StoredScalar(2).OfferValue(KRReal(angle));
    }
    else
    {
        StoredScalar(1).OfferValue(m.normal.x);
        StoredScalar(2).OfferValue(m.normal.y);
    }
    StoredScalar(3).OfferValue(m.c);
}

gline* SymGLine::Clone() const
{
    if (!Algorithms())
        return gline::clone();
    return new SymGLine(Algorithms(), GetLine());
}

bool SymGLine::LineAt(const SymScalar& variable, const KRReal& value, s_line& line) const
{
    const SymLine l = GetLine();
    SymScalar a = l.GetA();
    SymScalar b = l.GetB();
    SymScalar c = l.GetC();
    const KRReal av = a.ValueAt(variable, value);
    const KRReal bv = b.ValueAt(variable, value);
    const KRReal cv = c.ValueAt(variable, value);
    line = s_line(av, bv, cv);
    return av.IsFinite() && bv.IsFinite() && cv.IsFinite();
}

// ---------------------------------------------------------------------------------------
// SymGSegment

SymGSegment::SymGSegment(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end)
    : SymVisibleVertex<gsegment>(start, end), SymGBasicLine(algorithms)
{
    SetLine(SymLineThroughPoints(SymbolicPointOf(start), SymbolicPointOf(end)));
}

void SymGSegment::apply_symbolic_transform(const SymTransform& t)
{
    Transform(t);
    transform_value(t.GetNumeric());
}

void SymGSegment::take_value(const gobject& other)
{
    gsegment::take_value(other);
    if (const SymBasicGeomObj* part = BasicPartOf(other))
        SymBasicGeomObj::operator=(*part);
}

SymPoint SymGSegment::PointAtParameter(const SymScalar& t) const
{
    return PointBetweenEnds(*this, t);
}

gsegment* SymGSegment::NewWithEndpoints(gobject* start, gobject* end) const
{
    if (!Algorithms())
        return gsegment::make(start, end);
    return new SymGSegment(Algorithms(), start, end);
}

bool SymGSegment::EndpointsAt(const SymScalar& variable, const KRReal& value, s_point& start, s_point& end) const
{
    return EndsAt(*this, variable, value, start, end);
}

edge* SymGSegment::make_end_edge(gobject* end)
{
    return new SymIncidence(end, this);
}

// ---------------------------------------------------------------------------------------
// SymGVector

SymGVector::SymGVector(SymGeometryAlgorithms* algorithms, gobject* start, gobject* end)
    : SymVisibleVertex<gvector>(start, end), SymGBasicLine(algorithms)
{
}

void SymGVector::apply_symbolic_transform(const SymTransform& t)
{
    Transform(t);
    transform_value(t.GetNumeric());
}

void SymGVector::take_value(const gobject& other)
{
    gvector::take_value(other);
    if (const SymBasicGeomObj* part = BasicPartOf(other))
        SymBasicGeomObj::operator=(*part);
}

SymPoint SymGVector::PointAtParameter(const SymScalar& t) const
{
    return PointBetweenEnds(*this, t);
}

SymVector SymGVector::GetDisplacement() const
{
    return SymbolicPointOf(second_end()) - SymbolicPointOf(first_end());
}

gsegment* SymGVector::NewWithEndpoints(gobject* start, gobject* end) const
{
    if (!Algorithms())
        return gvector::make(start, end);
    return new SymGVector(Algorithms(), start, end);
}

bool SymGVector::EndpointsAt(const SymScalar& variable, const KRReal& value, s_point& start, s_point& end) const
{
    return EndsAt(*this, variable, value, start, end);
}

edge* SymGVector::make_end_edge(gobject* end)
{
    return new SymIncidence(end, this);
}
