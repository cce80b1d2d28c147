// The members of SymbolicContext that infer directions and angles from what the figure
// already fixes, so that a result can carry a known θ or a constraint's value instead of an
// arctangent of coordinate differences: a direction constraint or relation, known
// coordinates, two points at equal distance from a third (on one circle, by two equal
// distance constraints, or by a congruence), a tangent line with a polar normal; and the
// angle between two segments with a common end from known distances.
//
// Numeric tests read the objects' current positions (a circle stands for its centre) and the
// cached values of the expressions. Equal distances count only when their difference,
// evaluated, is exactly zero: a difference that is zero only in its numbers may be a
// coincidence of the current figure.

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Below this a dot product counts as an obtuse angle.
constexpr double kObtuse = -1e-12;
// Relative gap beyond which two cached values cannot be one number.
constexpr double kApart = 1e-9;

bool Is(const gobject* object, int code)
{
    return object && object->type_code() == code;
}

// The three points of a three-point congruence: the common end, then the two other ends.
const gcongruence3* Congruence3(const gobject* object)
{
    return Is(object, graph_type::gcongruence3) ? dynamic_cast<const gcongruence3*>(object) : nullptr;
}

SymScalar HalfPiInSymbolicContextDirections()
{
    return MakePi() / SymScalar(2);
}

SymScalar ThreeHalfPi()
{
    return SymScalar(3) * MakePi() / SymScalar(2);
}

// The node's value in this pass, from the current values of its variables.
KRReal CurrentValueInSymbolicContextDirections(const SymScalar& s)
{
    RValue* node = s.Node();
    if (!node)
        return s.CachedValue();
    node->RefreshIfStale();
    return node->CachedValue();
}

// The two distance edges have the same value: their difference, unshared and evaluated, is
// the number 0. One value node is trivially the same; values whose current numbers are apart
// by more than rounding can never evaluate to the same, and two numbers are the same exactly
// when equal, so none of these needs the evaluation.
bool SameDistance(SymbolicContext& context, const edge& e, const edge& f)
{
    const SymScalar a = context.EdgeValue(e);
    const SymScalar b = context.EdgeValue(f);
    if (a.Node() && a.Node() == b.Node())
        return true;
    const KRReal x = CurrentValueInSymbolicContextDirections(a);
    const KRReal y = CurrentValueInSymbolicContextDirections(b);
    const bool finite = x.kind == KRReal::Finite && y.kind == KRReal::Finite;
    if (finite && std::fabs(x.value - y.value) > kApart * std::max({1.0, std::fabs(x.value), std::fabs(y.value)}))
        return false;
    // Two numbers evaluate to their difference: zero exactly when they are equal.
    if (finite && a.Node() && b.Node() && a.Node()->IsNumber() && b.Node()->IsNumber())
        return x.value == y.value;
    SymScalar d = a - b;
    d.MakeUnique();
    if (RValue* node = d.Node())
        d = node->Evaluate();
    return d.IsZero();
}

// The incident edges of an object, deleted ones skipped; a walk of its own, so that the
// lookups it calls may walk the same list.
template <class Visit>
bool AnyIncidentEdge(const gobject* object, Visit visit)
{
    if (!object || !object->incidence())
        return false;
    for (gob_list_iterator it(*object->incidence()); gobject* o = it.next();)
        if (o->is_edge() && visit(*static_cast<edge*>(o)))
            return true;
    return false;
}

// Over the centre's other distance edges whose far end the filter accepts and whose value
// equals the first edge's, the attempt on that far end, until one succeeds.
template <class Accept, class Attempt>
bool AnyEqualDistance(SymbolicContext& context, const gobject* centre, const edge& first, Accept accept,
                      Attempt attempt)
{
    return AnyIncidentEdge(centre, [&](const edge& f) {
        if (&f == &first || f.type_code() != graph_type::gdistance)
            return false;
        const gobject* other = f.other_end(centre);
        return accept(other) && SameDistance(context, first, f) && attempt(other);
    });
}

KRGObject Held(const gobject* object)
{
    return KRGObject(const_cast<gobject*>(object));
}
} // namespace

bool SymbolicContext::FindDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle)
{
    if (const edge* e = FindDirectionEdge(p.Get(), q.Get()))
    {
        SymScalar value = EdgeValue(*e);
        if (e->first_end == q.Get() && e->first_end != p.Get())
            value = Is(q.Get(), graph_type::gpoint) ? value + MakePi() : -value;
        angle = value;
        return true;
    }
    SymVector from(SymScalar(0), SymScalar(0));
    SymVector to(SymScalar(0), SymScalar(0));
    if (Is(p.Get(), graph_type::gpoint) && Is(q.Get(), graph_type::gpoint) && FindCoordinates(p.Get(), from) &&
        FindCoordinates(q.Get(), to))
    {
        const SymScalar theta = IntroduceThetaVariable((to - from).Angle(), 0);
        AddDirectionRelation(p, q, theta);
        angle = theta;
        return true;
    }
    return false;
}

SymScalar SymbolicContext::OrientPerpendicular(const SymScalar& angle, const gobject* x, const gobject* y)
{
    const double v = angle.CachedValue().value;
    const s_vector w = y->point() - x->point();
    const double pi = std::numbers::pi;
    const double turned = v + pi / 2;
    if (std::cos(turned) * w.x.value + std::sin(turned) * w.y.value > 0.0)
        return turned > pi ? angle - ThreeHalfPi() : angle + HalfPiInSymbolicContextDirections();
    return v - pi / 2 < 0.0 ? angle + ThreeHalfPi() : angle - HalfPiInSymbolicContextDirections();
}

namespace
{
// A direction from a centre: from the centre itself and, for a three-point congruence, from
// its common point when that fails.
template <class Find>
bool FromCentre(const KRGObject& centre, Find find)
{
    if (find(centre))
        return true;
    const gcongruence3* k = Congruence3(centre.Get());
    return k && k->common_point && find(KRGObject(k->common_point));
}
} // namespace

bool SymbolicContext::ChordDirection(const KRGObject& p, const KRGObject& q, const KRGObject& c, SymScalar& angle)
{
    SymScalar s1, s2;
    if (!FromCentre(c, [&](const KRGObject& from) { return FindDirection(from, p, s1); }) ||
        !FromCentre(c, [&](const KRGObject& from) { return FindDirection(from, q, s2); }))
        return false;
    // The chord is perpendicular to the bisector of the two radii.
    angle = OrientPerpendicular((s1 + s2) / SymScalar(2), p.Get(), q.Get());
    return true;
}

bool SymbolicContext::RadiusDirection(const KRGObject& p, const KRGObject& c, const KRGObject& s, SymScalar& angle)
{
    SymScalar chord, radius;
    if (!FindDirection(s, p, chord) ||
        !FromCentre(c, [&](const KRGObject& from) { return FindDirection(from, s, radius); }))
        return false;
    // The ray from the centre to s reflected across the perpendicular bisector of the chord.
    const SymScalar bisector = OrientPerpendicular(chord, c.Get(), p.Get());
    angle = SymScalar(2) * bisector - radius;
    return true;
}

bool SymbolicContext::FindChordDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle)
{
    return AnyIncidentEdge(p.Get(), [&](const edge& e) {
        const gobject* r = e.other_end(p.Get());
        if (e.type_code() == graph_type::gincidence && Is(r, graph_type::gcircle))
            return FindIncidentEdge(q.Get(), r, graph_type::gincidence) &&
                   ChordDirection(p, q, Held(CentreObject(r)), angle);
        if (e.type_code() != graph_type::gdistance)
            return false;
        if (const gcongruence3* k = Congruence3(r))
        {
            const bool ends = (k->first_free_end == p.Get() && k->second_free_end == q.Get()) ||
                              (k->first_free_end == q.Get() && k->second_free_end == p.Get());
            return ends && ChordDirection(p, q, Held(r), angle);
        }
        if (!Is(r, graph_type::gpoint))
            return false;
        return AnyEqualDistance(
            *this, r, e, [&](const gobject* other) { return other == q.Get(); },
            [&](const gobject*) { return ChordDirection(p, q, Held(r), angle); });
    });
}

bool SymbolicContext::FindRadiusDirection(const KRGObject& p, const KRGObject& c, SymScalar& angle)
{
    return AnyIncidentEdge(p.Get(), [&](const edge& e) {
        const gobject* r = e.other_end(p.Get());
        if (e.type_code() == graph_type::gincidence && Is(r, graph_type::gcircle) && CentreObject(r) == c.Get())
            return AnyIncidentEdge(r, [&](const edge& f) {
                const gobject* s = f.other_end(r);
                return f.type_code() == graph_type::gincidence && s != p.Get() && Is(s, graph_type::gpoint) &&
                       RadiusDirection(p, c, Held(s), angle);
            });
        if (e.type_code() != graph_type::gdistance)
            return false;
        if (const gcongruence3* k = Congruence3(r))
        {
            if (k->common_point != c.Get())
                return false;
            gobject* s = k->first_free_end == p.Get() ? k->second_free_end : k->first_free_end;
            return RadiusDirection(p, Held(r), KRGObject(s), angle);
        }
        if (r != c.Get())
            return false;
        return AnyEqualDistance(
            *this, r, e, [](const gobject* s) { return Is(s, graph_type::gpoint); },
            [&](const gobject* s) { return RadiusDirection(p, c, Held(s), angle); });
    });
}

bool SymbolicContext::FindDirectionViaCentre(const KRGObject& p, const KRGObject& q, SymScalar& angle)
{
    SymScalar fromQ;
    if (FindRadiusDirection(p, q, fromQ))
    {
        angle = MakePi() + fromQ;
        return true;
    }
    return FindRadiusDirection(q, p, angle);
}

bool SymbolicContext::FindAnyDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle)
{
    return FindDirection(p, q, angle) || FindChordDirection(p, q, angle) || FindDirectionViaCentre(p, q, angle);
}

void SymbolicContext::RecordDirection(const KRGObject& p, const KRGObject& q, const SymScalar& angle)
{
    AddDirectionRelation(p, q, OrientAngle(angle, p.Get(), q.Get()));
}

void SymbolicContext::InferDirection(const KRGObject& p, const KRGObject& q)
{
    if (FindDirectionEdge(p.Get(), q.Get()))
        return;
    SymScalar angle;
    if (FindDirectionViaCentre(p, q, angle))
        RecordDirection(p, q, angle);
}

void SymbolicContext::InferCongruenceDirections(const KRGObject& congruence)
{
    const gcongruence3* k = Congruence3(congruence.Get());
    if (!k)
        return;
    const KRGObject first(k->common_point);
    InferDirection(first, KRGObject(k->first_free_end));
    InferDirection(first, KRGObject(k->second_free_end));
}

void SymbolicContext::InferTangentDirections(const KRGObject& p, const KRGObject& circle, const KRGObject& line)
{
    const SymBasicGeomObj* part = ::GetSymGeomObj(line.Get());
    if (!part)
        return;
    const KRGObject centre = Held(CentreObject(circle.Get()));
    AnyIncidentEdge(line.Get(), [&](const edge& e) {
        if (e.type_code() != graph_type::gtangency || e.other_end(line.Get()) != circle.Get())
            return false;
        const SymVector normal = part->GetLine().GetNormal();
        if (normal.Representation().Kind() == SymVectorKind::Polar)
            RecordDirection(centre, p, normal.Angle());
        return false;
    });
}

namespace
{
// Two segments with a common end v; a and b their other ends.
struct Corner
{
    gobject* v = nullptr;
    gobject* a = nullptr;
    gobject* b = nullptr;
};

bool CornerOf(const KRGObject& s1, const KRGObject& s2, Corner& corner)
{
    if (!Is(s1.Get(), graph_type::gsegment) || !Is(s2.Get(), graph_type::gsegment))
        return false;
    const auto* first = dynamic_cast<const gsegment*>(s1.Get());
    const auto* second = dynamic_cast<const gsegment*>(s2.Get());
    if (!first || !second)
        return false;
    corner.v = first->common_end(second);
    if (!corner.v)
        return false;
    corner.a = first->first_end() == corner.v ? first->second_end() : first->first_end();
    corner.b = second->first_end() == corner.v ? second->second_end() : second->first_end();
    return corner.a && corner.b;
}

// The angle turned as an angle edge between the two segments is: by pi for the supplement,
// negated unless the turn is counter-clockwise.
SymScalar Oriented(const SymScalar& angle, const KRGObject& s1, const KRGObject& s2)
{
    const gangle classify(s1.Get(), s2.Get(), KRReal(0.0));
    SymScalar result = angle;
    if (classify.sides() & gangle::Supplement)
        result = result + MakePi();
    if (!(classify.sides() & gangle::CounterClockwise))
        result = -result;
    return result;
}
} // namespace

bool SymbolicContext::AngleFromTriangle(const KRGObject& s1, const KRGObject& s2, SymScalar& angle)
{
    Corner c;
    SymScalar h, g, l;
    if (!CornerOf(s1, s2, c) || !FindDistance(c.v, c.a, h) || !FindDistance(c.v, c.b, g) ||
        !FindDistance(c.a, c.b, l))
        return false;
    const SymScalar cosine = (h * h + g * g - l * l) / (SymScalar(2) * h * g);
    angle = Oriented(acos(cosine), s1, s2);
    return true;
}

bool SymbolicContext::AngleFromHeight(const KRGObject& s1, const KRGObject& s2, SymScalar& angle)
{
    Corner c;
    SymScalar l, h;
    if (!CornerOf(s1, s2, c) || !FindDistance(c.v, c.a, l) || !FindDistance(c.a, s2.Get(), h))
        return false;
    SymScalar result = h.CachedValue() < KRReal(0.0) ? asin(-h / l) : asin(h / l);
    const s_point v = c.v->point();
    if (dot_product(c.a->point() - v, c.b->point() - v) < KRReal(kObtuse))
        result = MakePi() - result;
    angle = Oriented(result, s1, s2);
    return true;
}

bool SymbolicContext::FindAngleBetweenSegments(const KRGObject& s1, const KRGObject& s2, SymScalar& angle)
{
    if (AngleFromHeight(s1, s2, angle))
        return true;
    SymScalar reverse;
    if (!AngleFromHeight(s2, s1, reverse))
        return false;
    angle = -reverse;
    return true;
}
