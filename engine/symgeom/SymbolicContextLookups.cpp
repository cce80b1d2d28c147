// The members of SymbolicContext that answer what is already known between graph objects: a
// distance, a point's coordinates, a direction, an intersection. A lookup asks the figure's
// own constraints first and the context's relations second, so that a construction or a
// measurement reuses a constraint's value or an introduced d₀ instead of rebuilding a root.
//
// Each edge lookup builds a probe edge of the kind asked on the given objects and looks for
// an edge with the probe's engine category between the same two ends. A graph edge stands in
// the incidence lists of both its ends, so the walk over the first end's incidence list finds
// it without walking the whole graph; the relations are kept outside the graph and are
// searched in their own list. Probes live on the stack: they are gone on every path out,
// a cancel included.

#include "engine/core/Builders.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/Construction.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymLoci.h"
#include "engine/symgeom/SymbolicContext.h"

namespace
{
// Below this a product of a side and a distance counts as agreeing in sign.
constexpr double kSideTolerance = 1e-12;

gobject* Mutable(const gobject* object)
{
    return const_cast<gobject*>(object);
}

// A probe's value is never read: a handle without a node stands for its zero and costs no
// allocation.
SymScalar NoValue()
{
    return SymScalar(static_cast<RValue*>(nullptr));
}

bool JoinsSameEnds(const edge& e, const edge& probe)
{
    return (e.first_end == probe.first_end && e.second_end == probe.second_end) ||
           (e.first_end == probe.second_end && e.second_end == probe.first_end);
}

// The edge of the figure with the probe's engine category between the probe's ends.
edge* GraphEdgeLike(const edge& probe)
{
    const gobject* end = probe.first_end ? probe.first_end : probe.second_end;
    if (!end || !end->incidence())
        return nullptr;
    const int category = probe.ce_type();
    for (gob_list_iterator it(*end->incidence()); gobject* o = it.next();)
    {
        if (!o->is_edge() || o->ce_type() != category)
            continue;
        auto* e = static_cast<edge*>(o);
        if (JoinsSameEnds(*e, probe))
            return e;
    }
    return nullptr;
}

bool IsCentreThroughCircle(const gobject* object)
{
    return object && graph_type::IsCentreThroughCircleCode(object->type_code());
}

bool IsCircleNow(const gobject* object)
{
    return object && object->current_type() == graph_type::gcircle;
}

bool IsComputed(const gobject* object)
{
    return object && (object->plan_flags & plan_flag::Recomputed) != 0;
}

// The congruence's point object when its construction step recorded one, else the object.
const gobject* StandIn(const gobject* object)
{
    const int code = object ? object->type_code() : -1;
    if (code != graph_type::gcongruence3 && code != graph_type::gcongruence4)
        return object;
    const auto* congruence = dynamic_cast<const gcongruence*>(object);
    return congruence && congruence->reference_point ? congruence->reference_point : object;
}
} // namespace

const gobject* CentreObject(const gobject* object)
{
    if (!IsCentreThroughCircle(object))
        return object;
    const auto* circle = dynamic_cast<const gcircle*>(object);
    return circle && circle->centre() ? circle->centre() : object;
}

namespace
{
// The symbolic point of an object's part (a circle's centre); an object without a symbolic
// part stands where its numbers put it.
SymPoint PointOfInSymbolicContextLookups(const gobject* object)
{
    if (const SymBasicGeomObj* part = GetSymGeomObj(object))
        return part->GetPoint();
    const s_point p = object ? object->point() : s_point(0.0, 0.0);
    return SymPoint(SymScalar(p.x), SymScalar(p.y));
}

SymLine LineOf(const gobject* object)
{
    if (const SymBasicGeomObj* part = GetSymGeomObj(object))
        return part->GetLine();
    const s_line l = object ? object->line() : s_line();
    return SymLine(SymScalar(l.normal.x), SymScalar(l.normal.y), SymScalar(l.c));
}

SymScalar RadiusOf(const gobject* object)
{
    if (const SymBasicGeomObj* part = GetSymGeomObj(object))
        return part->GetRadius();
    return SymScalar(object->radius());
}

bool OnLine(const gobject* object)
{
    const int code = object ? object->type_code() : -1;
    return code == graph_type::gline || code == graph_type::gsegment;
}

bool IsCirc(const gobject* object)
{
    const int code = object ? object->type_code() : -1;
    return code == graph_type::gcircle || code == graph_type::gpoint;
}
} // namespace

edge* SymbolicContext::FindEdgeLike(const edge& probe) const
{
    if (edge* e = GraphEdgeLike(probe))
        return e;
    return FindRelation(probe);
}

edge* SymbolicContext::FindDistanceEdge(const gobject* a, const gobject* b) const
{
    const SymDistance probe(Mutable(a), Mutable(b), NoValue(), true);
    return FindEdgeLike(probe);
}

edge* SymbolicContext::FindCoordinatesEdge(const gobject* object) const
{
    const SymCoordinates probe(Mutable(object), SymVector(NoValue(), NoValue()));
    return FindEdgeLike(probe);
}

edge* SymbolicContext::FindDirectionEdge(const gobject* a, const gobject* b) const
{
    const auto circ = [](const gobject* o) {
        const int kind = o ? o->current_type() : -1;
        return kind == graph_type::gcircle || kind == graph_type::gpoint;
    };
    if (circ(a) || circ(b))
    {
        const SymDirectionBetweenPoints probe(Mutable(a), Mutable(b), NoValue());
        return FindEdgeLike(probe);
    }
    const SymAngle probe(Mutable(a), Mutable(b), SymAngleValue(NoValue(), false, false));
    return FindEdgeLike(probe);
}

edge* SymbolicContext::FindDirectionConstraint(const gobject* line) const
{
    const SymDirection probe(Mutable(line), SymAngleValue(NoValue(), false, false));
    return FindEdgeLike(probe);
}

edge* SymbolicContext::FindAnimationEdge(const gobject* point, const gobject* curve) const
{
    const SymAnimation probe(Mutable(point), Mutable(curve), NoValue());
    return FindEdgeLike(probe);
}

namespace
{
// The value of a direction constraint in the form asked (slope or angle), read through the
// symbolic edge's accessor; a numeric edge is in angle form, its angle that of its vector.
bool DirectionValue(const edge* e, bool slope, SymScalar& value)
{
    const auto* direction = dynamic_cast<const gdirection*>(e);
    if (!direction || direction->IsSlopeDirection() != slope)
        return false;
    if (const auto* symbolic = dynamic_cast<const SymDirection*>(direction))
        value = symbolic->GetValue();
    else
        value = SymScalar(vector_angle(direction->direction()));
    return true;
}
} // namespace

bool SymbolicContext::FindDirectionAngle(const gobject* line, SymScalar& angle) const
{
    return DirectionValue(FindDirectionConstraint(line), false, angle);
}

bool SymbolicContext::FindDirectionSlope(const gobject* line, SymScalar& slope) const
{
    return DirectionValue(FindDirectionConstraint(line), true, slope);
}

bool SymbolicContext::FindAnimationParameter(const KRGObject& point, const KRGObject& curve, SymScalar& parameter)
{
    // A locus is drawn by its traced point: that point sits at the locus parameter.
    if (const auto* locus = curve && curve->type_code() == graph_type::SymGLocus
                                ? dynamic_cast<const SymGLocus*>(curve.Get())
                                : nullptr)
        if (point && locus->TracedObject().Get() == point.Get())
        {
            parameter = locus->GetParameter();
            return true;
        }
    // The figure's own animation only: a relation never drives a point.
    const SymAnimation probe(point.Get(), curve.Get(), NoValue());
    const edge* e = GraphEdgeLike(probe);
    if (!e)
        return false;
    if (const auto* symbolic = dynamic_cast<const SymAnimation*>(e))
        parameter = symbolic->GetParameter();
    else if (const auto* numeric = dynamic_cast<const ganimation*>(e))
        parameter = SymScalar(numeric->parameter());
    else
        return false;
    return true;
}

bool SymbolicContext::FindCoordinates(const gobject* object, SymVector& coordinates) const
{
    const edge* e = FindCoordinatesEdge(object);
    if (!e)
        return false;
    if (const auto* symbolic = dynamic_cast<const SymCoordinates*>(e))
    {
        const SymVector& v = symbolic->GetVector();
        coordinates = SymPoint(v.GetX(), v.GetY());
        return true;
    }
    const s_vector v = e->direction();
    coordinates = SymPoint(SymScalar(v.x), SymScalar(v.y));
    return true;
}

bool SymbolicContext::FindIntersectionLine(const gobject* a, const gobject* b, SymLine& line) const
{
    const gobject* result = FindIntersectionResult(a, b);
    const SymBasicGeomObj* part = ::GetSymGeomObj(result);
    if (!part)
        return false;
    line = part->GetLine();
    return true;
}

bool SymbolicContext::FindLineThrough(const gobject* a, const gobject* b, SymLine& line) const
{
    if (FindIntersectionLine(a, b, line))
        return true;
    if (!a || !b || !a->incidence())
        return false;
    // A line's symbolic value from an earlier pass may stand where the line no longer is;
    // only one computed in this pass is reused.
    for (gob_list_iterator it(*a->incidence()); gobject* o = it.next();)
    {
        if (!o->is_edge() || o->type_code() != graph_type::gincidence)
            continue;
        gobject* carrier = static_cast<edge*>(o)->other_end(a);
        if (!carrier || !is_line_kind(*carrier) || carrier == b || !IsComputed(carrier) ||
            !FindIncidentEdge(carrier, b, graph_type::gincidence))
            continue;
        if (const SymBasicGeomObj* part = ::GetSymGeomObj(carrier))
        {
            line = part->GetLine();
            return true;
        }
    }
    return false;
}

SymScalar SymbolicContext::RelationDistanceValue(const edge& e)
{
    SymScalar v = EdgeValue(e);
    const gobject* first = e.first_end;
    const gobject* second = e.second_end;
    switch (e.type_code())
    {
    case graph_type::gincidence:
        if (IsCircleNow(second))
            v = v + RadiusOf(second);
        return v;
    case graph_type::gtangency: {
        const bool firstCircle = IsCircleNow(first);
        const bool secondCircle = IsCircleNow(second);
        if (firstCircle && secondCircle)
        {
            const SymScalar r1 = RadiusOf(first);
            const SymScalar r2 = RadiusOf(second);
            const KRReal gap = distance(first->point(), second->point());
            if (r1.CachedValue() < gap && r2.CachedValue() < gap)
                return v + r1 + r2;
            return r1.CachedValue() > r2.CachedValue() ? r1 - r2 : r2 - r1;
        }
        // A circle touching a line: the centre's side of the line says which way the radius
        // counts.
        const gobject* circle = firstCircle ? first : secondCircle ? second : nullptr;
        const gobject* other = firstCircle ? second : first;
        if (!circle || !other)
            return v;
        const SymScalar r = RadiusOf(circle);
        return signed_distance(circle->point(), other->line()) > KRReal(0.0) ? v + r : v - r;
    }
    default:
        return v;
    }
}

bool SymbolicContext::FindDistance(const gobject* a, const gobject* b, SymScalar& value)
{
    if (const edge* e = FindDistanceEdge(a, b))
    {
        SymScalar s = RelationDistanceValue(*e);
        // A distance stored with the sign of the other side of the line answers the side the
        // circ stands on now.
        if (IsCirc(a) && OnLine(b))
        {
            const KRReal t = signed_distance(a->point(), b->line());
            if (t * s.CachedValue() < KRReal(-kSideTolerance))
                s = -s;
        }
        value = s;
        return true;
    }
    if (IsCentreThroughCircle(a))
    {
        const gobject* centre = CentreObject(a);
        if (centre != a)
            if (const edge* e = FindDistanceEdge(centre, b))
            {
                value = RelationDistanceValue(*e);
                return true;
            }
    }
    return false;
}

SymScalar SymbolicContext::DistanceBetween(const gobject* a, const gobject* b, bool& found)
{
    const bool aCircle = IsCentreThroughCircle(a);
    const bool bCircle = IsCentreThroughCircle(b);
    a = StandIn(a);
    b = StandIn(b);
    SymScalar result(0);
    found = false;
    if (FindDistance(a, b, result))
    {
        found = true;
        return result;
    }
    const gobject* a1 = aCircle ? CentreObject(a) : a;
    const gobject* b1 = bCircle ? CentreObject(b) : b;
    if (IsComputed(a1) && IsComputed(b1))
    {
        result = IntroduceDistanceVariable(DistanceOfObjects(a1, b1), 1);
        AddDistanceRelation(KRGObject(Mutable(a1)), KRGObject(Mutable(b1)), result);
        return result;
    }
    return IntroduceDistanceVariable(SymPointDistance(PointOfInSymbolicContextLookups(a), PointOfInSymbolicContextLookups(b)), 1);
}

SymScalar SymbolicContext::DistanceToLine(const gobject* a, const gobject* line, bool& found)
{
    const bool aCircle = IsCentreThroughCircle(a);
    a = StandIn(a);
    line = StandIn(line);
    SymScalar result(0);
    found = false;
    if (line->type_code() != graph_type::gcongruence3 && FindDistance(a, line, result))
    {
        if (signed_distance(a->point(), line->line()) * result.CachedValue() < KRReal(0.0))
            result = -result;
        found = true;
        return result;
    }
    const SymLine m = LineOf(line);
    const gobject* a1 = aCircle ? CentreObject(a) : a;
    if (IsComputed(a1) && IsComputed(line))
    {
        result = IntroduceDistanceVariable(DistanceFromLine(m, a1), 1);
        AddDistanceRelation(KRGObject(Mutable(a1)), KRGObject(Mutable(line)), result);
        return result;
    }
    return IntroduceDistanceVariable(SymSignedDistance(PointOfInSymbolicContextLookups(a), m), 1);
}
