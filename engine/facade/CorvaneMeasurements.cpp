// The members of Corvane that measure the figure: distances, angles, radii, coordinates,
// slopes, directions, perimeters, arc lengths and areas.
//
// A symbolic measurement reads the objects' symbolic values, prefers what the symbolic
// context already knows (a distance it introduced as a variable, an angle from a triangle of
// known sides), lets the context pin its reference frame for the result (ReportResult) and is
// finished: a deep copy, evaluated with its intermediate definitions, so that the caller may
// hand it to another thread. A numeric perimeter, arc length or area is the number such a
// finish leaves, read without evaluating the definitions. Every measurement first releases the
// frame that the previous one pinned (UpdateNumericValues).
//
// Objects are told apart by their type codes; an unsupported one gives the integer 0 (0.0 for
// a number). Angles are brought into [0, pi] in one step, however large: the value may be a
// user's expression, infinite or huge.

#include "engine/facade/Corvane.h"

#include "engine/solver/LineVertices.h"

#include "engine/algebra/EitherOr.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/symgeom/AngleEngine.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/SymbolicContext.h"

#include <climits>
#include <cmath>

namespace
{
constexpr double kHalfTurn = 3.14159265358979323846;

int CodeInCorvaneMeasurements(const KRGObject& object)
{
    return object ? object->type_code() : -1;
}

// The independent form a caller receives: nothing shared with the figure or the context.
SymScalar FinishedInCorvaneMeasurements(SymScalar result)
{
    result.DeepCopy();
    return result.EvaluateIV();
}

// Finished with its numbers recomputed from its variables, for a result assembled from
// expressions the figure keeps: their snapshots may be older than the last resolve.
SymScalar FinishedAndRecomputed(SymScalar result)
{
    result.DeepCopy();
    result.ReevaluateReals();
    return result.EvaluateIV();
}

// The number FinishedAndRecomputed leaves in the handle it gives, which is the value of the
// top node's evaluation: evaluating the intermediate definitions after it, the long part,
// changes no cached value of that handle, so the numeric measurements leave it out.
KRReal ValueFinishedAndRecomputed(SymScalar result)
{
    result.DeepCopy();
    result.ReevaluateReals();
    const KRReal value = result.Node() ? result.Node()->Evaluate().CachedValue() : result.CachedValue();
    // The copy stamped the figure's nodes as it walked them; the walk over the definitions
    // would have raised the counter past that stamp, and so does this, so that no node of the
    // figure passes for refreshed.
    AdvanceEvaluationCounter();
    return value;
}

// The symbolic part of an object of the kind, or null.
const SymBasicGeomObj* PartOf(const KRGObject& object, bool (*kind)(int))
{
    return kind(CodeInCorvaneMeasurements(object)) ? ::GetSymGeomObj(object.Get()) : nullptr;
}

// The object as the symbolic class of its type code, or null.
template <class Symbolic>
Symbolic* As(const KRGObject& object, int code)
{
    return CodeInCorvaneMeasurements(object) == code ? dynamic_cast<Symbolic*>(object.Get()) : nullptr;
}

// The symbolic part of a circle through a point about a centre (type code 5), the circle
// whose perimeter and area are measured.
const SymBasicGeomObj* CircleOf(const KRGObject& object)
{
    return CodeInCorvaneMeasurements(object) == graph_type::gcircle ? ::GetSymGeomObj(object.Get()) : nullptr;
}

bool IsPoint(int code)
{
    return code == graph_type::gpoint;
}

// The end's symbolic point minus the start's, for a vector object with a symbolic part.
bool DisplacementOf(const KRGObject& object, SymVector& displacement)
{
    const auto* vector = CodeInCorvaneMeasurements(object) == graph_type::gvector ? dynamic_cast<const SymGVector*>(object.Get()) : nullptr;
    if (!vector)
        return false;
    displacement = vector->GetDisplacement();
    return true;
}

// The direction vector (b, -a) of a line with normal (a, b).
SymVector DirectionOf(const SymLine& line)
{
    return line.GetNormal().Perpendicular().Negated();
}

// The angle from the side rule of an angle measurement: the signs of the two side indicators
// say on which side of each line the angle lies; a quarter of the plane between the lines is
// chosen by negating the angle and adding a half turn.
template <class Angle>
Angle ApplySides(Angle v, const Angle& halfTurn, const gobject& a, const gobject& b, int sideA, int sideB)
{
    const bool same = static_cast<long long>(sideA) * sideB > 0;
    bool turn = cross_product(way_of(a), way_of(b)) > KRReal(0.0);
    if (same)
        turn = !turn;
    if (!turn)
        v = -v;
    if (same)
        v = v + halfTurn;
    return v;
}

// The number k of half turns to subtract from v so that it lies in [0, pi], as adding pi
// while v is below 0 and then subtracting pi while it is above pi would leave it: below 0 it
// comes to [0, pi), above pi to (0, pi]. 0 for a value in range or one that is not a finite
// number (whose comparisons decide nothing).
double HalfTurnsAbove(const KRReal& v)
{
    if (!v.IsFinite())
        return 0.0;
    if (v.value < 0.0)
        return -std::ceil(-v.value / kHalfTurn);
    if (v.value > kHalfTurn)
        return std::ceil(v.value / kHalfTurn) - 1.0;
    return 0.0;
}

// k half turns, k a whole number, as one term however large k is.
SymScalar HalfTurns(double k)
{
    const SymScalar count =
        std::fabs(k) < static_cast<double>(INT_MAX) ? SymScalar(static_cast<int>(k)) : SymScalar(KRReal(k));
    return count * MakePi();
}

SymScalar NormalizedAngle(const SymScalar& v)
{
    const double k = HalfTurnsAbove(v.CachedValue());
    return k == 0.0 ? v : v - HalfTurns(k);
}

KRReal NormalizedAngle(const KRReal& v)
{
    const double k = HalfTurnsAbove(v);
    if (k == 0.0)
        return v;
    return KRReal(v.value - k * kHalfTurn);
}

// The angle of two line-like objects of the numeric figure on the given sides, in [0, pi].
KRReal SidedAngle(const gobject& a, const gobject& b, int sideA, int sideB)
{
    const KRReal angle = a.type_code() == graph_type::gvector && b.type_code() == graph_type::gvector
                             ? angle_between(a.direction(), b.direction())
                             : angle_between(a.line(), b.line());
    return NormalizedAngle(ApplySides(angle, KRReal(kHalfTurn), a, b, sideA, sideB));
}

bool SameAngle(const KRReal& x, const KRReal& y)
{
    return x.IsFinite() && y.IsFinite() && std::fabs(x.value - y.value) < 1e-6;
}

// A direction angle brought into [0, 2 pi) in one step: a polar vector's angle is not bounded.
SymScalar DirectionInFullTurn(const SymScalar& v)
{
    const KRReal value = v.CachedValue();
    if (!value.IsFinite())
        return v;
    const double k = std::floor(value.value / (2 * kHalfTurn));
    return k == 0.0 ? v : v - HalfTurns(2 * k);
}

// The unfinished results of the perimeter, arc-length and area measurements, the context's
// frame pinned for them; false for an object of another kind. Each releases the frame the
// previous measurement pinned first.
bool PerimeterInCorvaneMeasurements(SymbolicContext& context, const KRGObject& object, SymScalar& result)
{
    context.UpdateNumericValues();
    if (const SymBasicGeomObj* circle = CircleOf(object))
        result = circle->GetCircumference();
    else if (const auto* polygon = As<SymGCurvilinearPolygon>(object, graph_type::gcurvilinear_polygon))
        result = polygon->GetPerimeter();
    else if (const auto* ngon = As<SymGNgon>(object, graph_type::gngon))
        result = ngon->GetPerimeter();
    else
        return false;
    context.ReportResult(result);
    return true;
}

bool ArcLengthInCorvaneMeasurements(SymbolicContext& context, const KRGObject& arc, SymScalar& result)
{
    context.UpdateNumericValues();
    auto* approximation = As<SymGCurveApproximation>(arc, graph_type::gcurve_approximation);
    if (!approximation || !approximation->IsArc())
        return false;
    result = approximation->GetLength(0, 1);
    return true;
}

bool AreaInCorvaneMeasurements(SymbolicContext& context, const KRGObject& object, SymScalar& result)
{
    context.UpdateNumericValues();
    if (const SymBasicGeomObj* circle = CircleOf(object))
        result = circle->GetArea();
    else if (const auto* polygon = As<SymGCurvilinearPolygon>(object, graph_type::gcurvilinear_polygon))
        result = polygon->GetArea();
    else if (const SymGBasicEllipse* conic = ::GetSymEllipsePart(object.Get()))
        result = conic->GetEllipse().GetArea();
    else if (const auto* ngon = As<SymGNgon>(object, graph_type::gngon))
        result = ngon->GetArea();
    else
        return false;
    context.ReportResult(result);
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Distance

SymScalar Corvane::MeasureDistance(const KRGObject& a, const KRGObject& b)
{
    if (!a || !b)
        return SymScalar(0);
    if (CodeInCorvaneMeasurements(b) < CodeInCorvaneMeasurements(a))
        return MeasureDistance(b, a);
    context_->UpdateNumericValues();
    SymScalar result(0);
    if (context_->FindDistance(a.Get(), b.Get(), result))
    {
        // What the context knows about a circle is measured from its centre.
        if (const SymBasicGeomObj* circle = PartOf(a, graph_type::IsAnyCircleCode); circle && IsPoint(CodeInCorvaneMeasurements(b)))
            result = result - circle->GetRadius();
        context_->ReportResult(result);
        if (IsPoint(CodeInCorvaneMeasurements(a)) && graph_type::IsStraightCode(CodeInCorvaneMeasurements(b)))
        {
            result.ReevaluateReals();
            if (result.CachedValue() < KRReal(0.0))
                result = -result;
        }
        return FinishedInCorvaneMeasurements(result);
    }
    if (const SymBasicGeomObj* circle = PartOf(a, graph_type::IsAnyCircleCode))
    {
        const SymBasicGeomObj* point = PartOf(b, IsPoint);
        if (!point)
            return SymScalar(0);
        result = SymPointDistance(point->GetPoint(), circle->GetPoint()) - circle->GetRadius();
        context_->ReportResult(result);
        return FinishedInCorvaneMeasurements(result);
    }
    const SymBasicGeomObj* point = PartOf(a, IsPoint);
    if (!point)
        return SymScalar(0);
    if (const SymBasicGeomObj* other = PartOf(b, IsPoint))
    {
        const SymPoint p = point->GetPoint();
        const SymPoint q = other->GetPoint();
        result = SymPointDistance(p, q);
        // A known direction between the two points gives a second form, the length of the
        // projection on that direction, which is often much shorter.
        if (const edge* direction = context_->FindDirectionEdge(a.Get(), b.Get()))
        {
            const SymVector unit(new SymPolarVector(SymScalar(1), context_->EdgeValue(*direction)));
            result = SymScalar(new EitherOrRValue(fabs(SymDotProduct(q - p, unit)), result));
        }
        context_->ReportResult(result);
        return FinishedInCorvaneMeasurements(result);
    }
    if (const SymBasicGeomObj* line = PartOf(b, graph_type::IsStraightCode))
    {
        result = SymSignedDistance(point->GetPoint(), line->GetLine());
        context_->ReportResult(result);
        result.ReevaluateReals();
        return FinishedInCorvaneMeasurements(fabs(result));
    }
    return SymScalar(0);
}

KRReal Corvane::MeasureDistanceReal(const KRGObject& a, const KRGObject& b)
{
    if (!a || !b)
        return KRReal(0.0);
    if (CodeInCorvaneMeasurements(b) < CodeInCorvaneMeasurements(a))
        return MeasureDistanceReal(b, a);
    context_->UpdateNumericValues();
    const int codeA = CodeInCorvaneMeasurements(a);
    const int codeB = CodeInCorvaneMeasurements(b);
    if (graph_type::IsAnyCircleCode(codeA) && IsPoint(codeB))
    {
        const s_circle circle = a->circle();
        return distance(b->point(), circle.center) - circle.radius;
    }
    if (IsPoint(codeA) && IsPoint(codeB))
        return distance(a->point(), b->point());
    if (IsPoint(codeA) && graph_type::IsStraightCode(codeB))
    {
        const KRReal d = signed_distance(a->point(), b->line());
        return d < KRReal(0.0) ? -d : d;
    }
    return KRReal(0.0);
}

// ---------------------------------------------------------------------------------------
// Angle

SymScalar Corvane::MeasureAngle(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees)
{
    const SymBasicGeomObj* lineA = PartOf(a, graph_type::IsStraightCode);
    const SymBasicGeomObj* lineB = PartOf(b, graph_type::IsStraightCode);
    if (!lineA || !lineB)
        return SymScalar(0);
    context_->UpdateNumericValues();
    const SymScalar halfTurn = MakePi();
    const auto sided = [&](const SymScalar& v) {
        return NormalizedAngle(ApplySides(v, halfTurn, *a, *b, sideA, sideB));
    };
    SymScalar result(0);
    bool known = false;
    {
        // Released on every way out, a cancel included.
        angle_constraint_engine engine(context_.get());
        engine.build(solver_.objects);
        known = engine.measure(a.Get(), b.Get(), result);
    }
    if (known)
        result = sided(result);
    else
    {
        SymVector u(SymScalar(0), SymScalar(0));
        SymVector v(SymScalar(0), SymScalar(0));
        if (DisplacementOf(a, u) && DisplacementOf(b, v))
            result = SymAngleBetween(u, v);
        else
            result = SymAngleBetween(lineA->GetLine().GetNormal(), lineB->GetLine().GetNormal());
        context_->ReportResult(result);
        result.ReevaluateReals();
        result = sided(result);
        // An inverse tangent of coordinates is long; the angle of a triangle whose sides the
        // context knows is shorter.
        // Its orientation comes from the lines' positions, which can mislead it (lines through
        // the coordinate origin): it is taken only when it measures the angle the figure shows.
        SymScalar found;
        if ((result.ContainsType(RVType::ATan2) || result.ContainsType(RVType::ATan)) &&
            (context_->AngleFromTriangle(a, b, found) || context_->FindAngleBetweenSegments(a, b, found)) &&
            SameAngle(sided(found).CachedValue(), SidedAngle(*a, *b, sideA, sideB)))
        {
            context_->ReportResult(found);
            found.ReevaluateReals();
            result = sided(found);
        }
    }
    if (degrees)
        result = RadiansToDegrees(result);
    return FinishedInCorvaneMeasurements(result);
}

KRReal Corvane::MeasureAngleReal(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees)
{
    if (!graph_type::IsStraightCode(CodeInCorvaneMeasurements(a)) || !graph_type::IsStraightCode(CodeInCorvaneMeasurements(b)))
        return KRReal(0.0);
    context_->UpdateNumericValues();
    const KRReal result = SidedAngle(*a, *b, sideA, sideB);
    return degrees ? RadiansToDegrees(result) : result;
}

// ---------------------------------------------------------------------------------------
// Radius and coordinates

SymScalar Corvane::MeasureRadius(const KRGObject& circle)
{
    const SymBasicGeomObj* part = PartOf(circle, graph_type::IsAnyCircleCode);
    if (!part)
        return SymScalar(0);
    context_->UpdateNumericValues();
    const SymScalar result = part->GetRadius();
    context_->ReportResult(result);
    return FinishedInCorvaneMeasurements(result);
}

KRReal Corvane::MeasureRadiusReal(const KRGObject& circle)
{
    if (!graph_type::IsAnyCircleCode(CodeInCorvaneMeasurements(circle)))
        return KRReal(0.0);
    context_->UpdateNumericValues();
    return circle->circle().radius;
}

void Corvane::MeasureCoordinates(const KRGObject& object, SymScalar& x, SymScalar& y)
{
    SymVector value(SymScalar(0), SymScalar(0));
    if (const SymBasicGeomObj* point = PartOf(object, IsPoint))
        value = point->GetPoint();
    else if (!DisplacementOf(object, value))
        return;
    context_->UpdateNumericValues();
    x = FinishedInCorvaneMeasurements(value.GetX());
    y = FinishedInCorvaneMeasurements(value.GetY());
}

// ---------------------------------------------------------------------------------------
// Slope and direction

SymScalar Corvane::MeasureSlope(const KRGObject& line)
{
    const SymBasicGeomObj* part = PartOf(line, graph_type::IsStraightCode);
    if (!part)
        return SymScalar(0);
    context_->UpdateNumericValues();
    SymScalar result;
    if (!context_->FindDirectionSlope(line.Get(), result))
    {
        const SymVector direction = DirectionOf(part->GetLine());
        result = direction.GetY() / direction.GetX();
    }
    return FinishedInCorvaneMeasurements(result);
}

SymScalar Corvane::MeasureDirection(const KRGObject& line, bool degrees)
{
    const SymBasicGeomObj* part = PartOf(line, graph_type::IsStraightCode);
    if (!part)
        return SymScalar(0);
    context_->UpdateNumericValues();
    SymScalar result;
    if (!context_->FindDirectionAngle(line.Get(), result))
        result = DirectionInFullTurn(DirectionOf(part->GetLine()).Angle());
    if (degrees)
        result = RadiansToDegrees(result);
    return FinishedInCorvaneMeasurements(result);
}

KRReal Corvane::MeasureDirectionReal(const KRGObject& line, bool degrees)
{
    if (!graph_type::IsStraightCode(CodeInCorvaneMeasurements(line)))
        return KRReal(0.0);
    context_->UpdateNumericValues();
    const KRReal angle = vector_angle(-line->line().normal.left_normal());
    return degrees ? RadiansToDegrees(angle) : angle;
}

// ---------------------------------------------------------------------------------------
// Perimeter, arc length and area

SymScalar Corvane::MeasurePerimeter(const KRGObject& object)
{
    SymScalar result;
    if (!PerimeterInCorvaneMeasurements(*context_, object, result))
        return SymScalar(0);
    return FinishedAndRecomputed(result);
}

KRReal Corvane::MeasurePerimeterReal(const KRGObject& object)
{
    SymScalar result;
    if (!PerimeterInCorvaneMeasurements(*context_, object, result))
        return SymScalar(0).CachedValue();
    return ValueFinishedAndRecomputed(result);
}

SymScalar Corvane::MeasureArcDistance(const KRGObject& arc)
{
    SymScalar result;
    if (!ArcLengthInCorvaneMeasurements(*context_, arc, result))
        return SymScalar(0);
    return FinishedAndRecomputed(result);
}

KRReal Corvane::MeasureArcDistanceReal(const KRGObject& arc)
{
    SymScalar result;
    if (!ArcLengthInCorvaneMeasurements(*context_, arc, result))
        return SymScalar(0).CachedValue();
    return ValueFinishedAndRecomputed(result);
}

SymScalar Corvane::MeasureArea(const KRGObject& object)
{
    SymScalar result;
    if (!AreaInCorvaneMeasurements(*context_, object, result))
        return SymScalar(0);
    // A polygon traversed clockwise has a negative signed area.
    return FinishedAndRecomputed(fabs(result));
}

KRReal Corvane::MeasureAreaReal(const KRGObject& object)
{
    SymScalar result;
    if (!AreaInCorvaneMeasurements(*context_, object, result))
        return SymScalar(0).CachedValue();
    return ValueFinishedAndRecomputed(fabs(result));
}
