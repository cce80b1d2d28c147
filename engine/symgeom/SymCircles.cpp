#include "engine/symgeom/SymCircles.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymTransform.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <cmath>

namespace
{
bool IsFinite(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}

bool PointAt(const gobject* object, const SymScalar& variable, const KRReal& value, s_point& out)
{
    const SymPoint p = SymbolicPointOf(object);
    out = s_point(p.GetX().ValueAt(variable, value), p.GetY().ValueAt(variable, value));
    return IsFinite(out.x) && IsFinite(out.y);
}
} // namespace

SymGCircle::SymGCircle(SymGeometryAlgorithms* algorithms, gobject* centre, gobject* point)
    : SymVisibleVertex<gcircle>(centre, point), SymGCirc(algorithms), SymGCurve(algorithms)
{
    const SymPoint c = SymbolicPointOf(centre);
    SetCircle(SymCircle(c, SymPointDistance(c, SymbolicPointOf(point))));
}

bool SymGCircle::HasFixedValue() const
{
    if (!is_dimension())
        return false;
    RValue* r = GetRadius().Node();
    return r && r->IsConstant();
}

void SymGCircle::apply_symbolic_transform(const SymTransform& t)
{
    Transform(t);
    transform_value(t.GetNumeric());
}

void SymGCircle::take_value(const gobject& other)
{
    gcircle::take_value(other);
    if (const auto* part = dynamic_cast<const SymBasicGeomObj*>(&other))
        SymBasicGeomObj::operator=(*part);
}

gcircle* SymGCircle::make_circle(gobject* centreObject, gobject* throughObject) const
{
    return NewWithDefiningPoints(centreObject, throughObject);
}

gcircle* SymGCircle::NewWithDefiningPoints(gobject* centreObject, gobject* throughObject) const
{
    if (!Algorithms())
        return gcircle::make_circle(centreObject, throughObject);
    return new SymGCircle(Algorithms(), centreObject, throughObject);
}

SymPoint SymGCircle::PointAtParameter(const SymScalar& t) const
{
    SymScalar x, y;
    GetCircle().PointAtAngle(t, x, y);
    return SymPoint(x, y);
}

SymPoint SymGCircle::PointAtParameter(const SymScalar& t)
{
    return std::as_const(*this).PointAtParameter(t);
}

SymLine SymGCircle::TangentAtPoint(const SymPoint& q)
{
    const SymPoint c = GetPoint();
    return SymLine(SymVector(q.GetX() - c.GetX(), q.GetY() - c.GetY()), q);
}

bool SymGCircle::GetParametricEquations(SymScalar& x, SymScalar& y, bool keepSymbolic)
{
    (void)keepSymbolic;
    const SymScalar T(std::wstring(L"T"), KRReal(1), false);
    GetCircle().PointAtAngle(T, x, y);
    return true;
}

bool SymGCircle::GetImplicitEquation(SymScalar& equation, bool symbolic)
{
    (void)symbolic;
    equation = GetCircle().GetEquation();
    return true;
}

SymScalar SymGCircle::ParameterOfPoint(const SymPoint& p) const
{
    const SymPoint c = GetCircle().GetCenter();
    SymScalar a = SymVector(p.GetX() - c.GetX(), p.GetY() - c.GetY()).Angle();
    // The lower half continues the upper half's parameters instead of going negative.
    if (a.CachedValue() < KRReal(0))
        a = a + SymScalar(2) * Pi();
    return a;
}

bool SymGCircle::DefiningPointsAt(const SymScalar& variable, const KRReal& value, s_point& centre, s_point& point) const
{
    const bool first = PointAt(gcircle::centre(), variable, value, centre);
    return PointAt(through_point(), variable, value, point) && first;
}

edge* SymGCircle::make_point_edge(gobject* point)
{
    return new SymIncidence(point, this);
}
