#include "engine/solver/SymbolicStepContext.h"

#include "engine/core/CachedCast.h"
#include "engine/core/Unfinished.h"
#include "engine/geometry/SymVector.h"

#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/solver/GobList.h"

SymbolicStepContext& StepContextOf(SymbolicContextBase* context)
{
    auto* stepContext = CachedCast<SymbolicStepContext>(context);
    if (!stepContext)
        Unfinished("a symbolic construction step without a symbolic step context");
    return *stepContext;
}

bool SymbolicStepContext::FindDistance(const gobject*, const gobject*, SymScalar&)
{
    Unfinished("looking up a known symbolic distance (the context's relation lookups are not built yet)");
}

// --- the regular-polygon and curve-approximation steps ---

void SymbolicStepContext::MakeObjectFree(const KRGObject&)
{
    Unfinished("making an object free (this symbolic step context cannot)");
}

SymScalar SymbolicStepContext::CurveParameterOfPoint(const KRGObject&, const KRGObject&)
{
    Unfinished("the parameter of a point on a curve (the context does not give it yet)");
}

SymScalar SymbolicStepContext::NewPhiVariable(const KRReal&)
{
    Unfinished("SymbolicStepContext::NewPhiVariable");
}

SymScalar SymbolicStepContext::ProportionValue(const gobject&)
{
    Unfinished("SymbolicStepContext::ProportionValue");
}

SymScalar SymbolicStepContext::AnimationParameter(const edge&)
{
    Unfinished("SymbolicStepContext::AnimationParameter");
}

void SymbolicStepContext::SetDistanceValue(edge&, const SymScalar&)
{
    Unfinished("SymbolicStepContext::SetDistanceValue");
}

SymGCurveBase* SymbolicStepContext::GetSymCurvePart(const gobject*)
{
    Unfinished("SymbolicStepContext::GetSymCurvePart");
}

bool SymbolicStepContext::FindAnimationParameter(const KRGObject&, const KRGObject&, SymScalar&)
{
    Unfinished("SymbolicStepContext::FindAnimationParameter");
}

bool SymbolicStepContext::SkipsLocusTangents() const
{
    Unfinished("SymbolicStepContext::SkipsLocusTangents");
}

// --- for the circ steps at two distances ---

SymScalar SymbolicStepContext::IntroduceDistanceVariable(const SymScalar&, int)
{
    Unfinished("naming a distance (this symbolic step context has no name generators)");
}

void SymbolicStepContext::IntroduceVectorVariables(SymVector&, int)
{
    Unfinished("naming a vector (this symbolic step context has no name generators)");
}

SymScalar SymbolicStepContext::NewRadiusVariable(const KRReal&)
{
    Unfinished("a new free radius (this symbolic step context has no name generators)");
}

SymScalar SymbolicStepContext::DistanceBetween(const gobject*, const gobject*, bool&)
{
    Unfinished("the symbolic distance of two objects for a construction (not built yet)");
}

SymScalar SymbolicStepContext::DistanceToLine(const gobject*, const gobject*, bool&)
{
    Unfinished("the symbolic distance of an object from a line for a construction (not built yet)");
}

SymScalar SymbolicStepContext::OrientAngle(const SymScalar&, const gobject*, const gobject*)
{
    Unfinished("orienting a direction angle (this symbolic step context cannot)");
}

void SymbolicStepContext::RecordDirection(const KRGObject&, const KRGObject&, const SymScalar&)
{
    Unfinished("recording a direction (the context's direction records are not built yet)");
}

void SymbolicStepContext::InferDirection(const KRGObject&, const KRGObject&)
{
    Unfinished("inferring a direction (the context's direction records are not built yet)");
}

void SymbolicStepContext::InferCongruenceDirections(const KRGObject&)
{
    Unfinished("inferring the directions of a congruence (the context's direction records are not built yet)");
}

void SymbolicStepContext::InferTangentDirections(const KRGObject&, const KRGObject&, const KRGObject&)
{
    Unfinished("inferring a tangent direction (the context's direction records are not built yet)");
}

// --- the circ from three distances and the line at two distances ---

edge* SymbolicStepContext::FindIncidentEdge(gobject* a, const gobject* b, int typeCode)
{
    if (!a || !a->incidence())
        return nullptr;
    for (gob_list_iterator it(*a->incidence()); gobject* o = it.next_raw();)
    {
        if (!o->is_edge() || o->type_code() != typeCode)
            continue;
        auto* e = static_cast<edge*>(o);
        if (e->other_end(a) == b)
            return e;
    }
    return nullptr;
}

bool SymbolicStepContext::FindDirection(const KRGObject&, const KRGObject&, SymScalar&)
{
    Unfinished("looking up a known direction (this symbolic step context has no direction records)");
}

bool SymbolicStepContext::FindCoordinates(const gobject*, SymVector&) const
{
    Unfinished("looking up known coordinates (this symbolic step context has no relation lookups)");
}

bool SymbolicStepContext::FindLineThrough(const gobject*, const gobject*, SymLine&) const
{
    Unfinished("looking up a line through two objects (this symbolic step context has no relation lookups)");
}

// --- the circ steps from a coordinates or a circle-equation constraint ---

SymPoint SymbolicStepContext::EdgeCoordinates(const edge&)
{
    Unfinished("the symbolic point of a coordinates constraint (the context does not give it yet)");
}

SymCircle SymbolicStepContext::EdgeCircle(const edge&)
{
    Unfinished("the symbolic circle of a circle-equation constraint (the context does not give it yet)");
}

SymEllipse SymbolicStepContext::EdgeConic(const edge&)
{
    Unfinished("the symbolic conic of an ellipse-equation constraint (the context does not give it yet)");
}

void SymbolicStepContext::AddIntersectionRelation(const KRGObject&, const KRGObject&, const KRGObject&)
{
    Unfinished("SymbolicStepContext::AddIntersectionRelation");
}

gobject* SymbolicStepContext::FindIntersectionResult(const gobject*, const gobject*) const
{
    Unfinished("SymbolicStepContext::FindIntersectionResult");
}

void SymbolicStepContext::ReplaceInIntersections(const gobject*, gobject*)
{
    Unfinished("SymbolicStepContext::ReplaceInIntersections");
}

KRGObject SymbolicStepContext::NewPointObject(SymGeometryAlgorithms*, const SymPoint&)
{
    Unfinished("SymbolicStepContext::NewPointObject");
}

KRGObject SymbolicStepContext::NewLineObject(SymGeometryAlgorithms*, const SymLine&)
{
    Unfinished("SymbolicStepContext::NewLineObject");
}
