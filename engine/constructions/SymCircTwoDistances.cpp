#include "engine/constructions/SymCircTwoDistances.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

// One given as the centre computation reads it: a known circ (a point or a circle) or line,
// the constraint to it and the centre distance that constraint implies for the target.
struct GivenInSymCircTwoDistances
{
    gobject* known = nullptr;
    const edge* constraint = nullptr;
    SymBasicGeomObjBase* holder = nullptr;
    bool circ = false;
    bool incidence = false;
    SymScalar D;
};

// Both givens; false when one is missing or has no symbolic holder. The implied distances
// read the target's radius from its holder, so a new radius is stored before this runs.
bool ReadGivens(construct_c_d_d& step, SymConstruction& twin, GivenInSymCircTwoDistances (&givens)[2])
{
    const KRGObject* knowns[2] = {&step.known1, &step.known2};
    const KRGObject* constraints[2] = {&step.edge1, &step.edge2};
    const int sides[2] = {step.side1, step.side2};
    for (int i = 0; i < 2; ++i)
    {
        GivenInSymCircTwoDistances& g = givens[i];
        g.known = knowns[i]->Get();
        g.constraint = static_cast<const edge*>(constraints[i]->Get());
        if (!g.known || !g.constraint)
            return false;
        g.holder = twin.step_context().GetSymGeomObj(g.known);
        if (!g.holder)
            return false;
        g.circ = is_circ_kind(*g.known);
        g.incidence = is_incidence(*g.constraint);
        g.D = twin.algorithms()->EdgeCenterDistance(*g.constraint, sides[i]);
    }
    return true;
}

// The signed distance of the circ's centre from the line, from the context.
SymScalar CentreFromLine(SymbolicStepContext& context, const GivenInSymCircTwoDistances& circ, const GivenInSymCircTwoDistances& line)
{
    bool found = false;
    return context.DistanceToLine(circ.known, line.known, found);
}

SymBasicGeomObjBase* TargetHolder(SymConstruction& twin, const KRGObject& target)
{
    return target ? twin.step_context().GetSymGeomObj(target.Get()) : nullptr;
}

// Every object joined to the line by an incidence, in the line's edge order.
template <class F> void EachIncidentObject(const gobject& line, F visit)
{
    if (!line.incidence())
        return;
    gob_list_iterator walk(*line.incidence());
    while (gobject* o = walk.next())
    {
        const auto& e = *static_cast<const edge*>(o);
        if (is_incidence(e))
            if (gobject* other = e.other_end(&line))
                visit(other);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymConstructCDD

bool SymConstructCDD::BuildCentre(SymPoint& P)
{
    GivenInSymCircTwoDistances g[2];
    if (!ReadGivens(*this, *this, g))
        return false;
    SymGeometryAlgorithms& algorithms = *this->algorithms();
    SymbolicStepContext& context = step_context();
    const int s = facing_branch();
    int fail = 0;
    if (!g[0].circ && !g[1].circ)
    {
        P = g[0].incidence && g[1].incidence
                ? algorithms.IntersectLines(g[0].holder->GetLine(), g[1].holder->GetLine())
                : algorithms.PointAtDistancesFromLines(g[0].holder->GetLine(), g[0].D, g[1].holder->GetLine(), g[1].D);
    }
    else if (!g[0].circ)
    {
        const SymScalar g0 = CentreFromLine(context, g[1], g[0]);
        const SymPoint c1 = g[1].holder->GetPoint();
        const SymLine l0 = g[0].holder->GetLine();
        P = g[0].incidence ? algorithms.IntersectCircleLine(c1, g[1].D, l0, g0, s, &fail)
                           : algorithms.PointAtDistancesFromPointAndLine(c1, g[1].D, l0, g[0].D, g0, s, &fail);
    }
    else if (!g[1].circ)
    {
        const SymScalar g0 = CentreFromLine(context, g[0], g[1]);
        const SymPoint c0 = g[0].holder->GetPoint();
        const SymLine l1 = g[1].holder->GetLine();
        P = g[1].incidence ? algorithms.IntersectCircleLine(c0, g[0].D, l1, g0, -s, &fail)
                           : algorithms.PointAtDistancesFromPointAndLine(c0, g[0].D, l1, g[1].D, g0, -s, &fail);
    }
    else if (g[0].known->is_tangent_to(g[1].known) && g[0].incidence && g[1].incidence)
    {
        P = algorithms.TouchPointOfCircles(g[0].holder->GetCircle(), g[1].holder->GetCircle());
    }
    else
    {
        bool found = false;
        const SymScalar d = context.DistanceBetween(g[0].known, g[1].known, found);
        P = algorithms.IntersectCircles(g[0].holder->GetPoint(), g[0].D, g[1].holder->GetPoint(), g[1].D, d, -s,
                                        &fail, target()->point());
    }
    return true;
}

bool SymConstructCDD::ComputeSymbolic()
{
    SymBasicGeomObjBase* holder = TargetHolder(*this, target());
    SymPoint P(SymScalar(0), SymScalar(0));
    if (!holder || !BuildCentre(P))
        return false;
    step_context().IntroduceVectorVariables(P, 0);
    holder->SetCenter(P);
    target()->set_plan_flag(plan_flag::Recomputed, true);
    RecordDirections();
    return true;
}

void SymConstructCDD::RecordAlongLine(const KRGObject& line)
{
    SymBasicGeomObjBase* holder = step_context().GetSymGeomObj(line.Get());
    if (!holder)
        return;
    const SymVector n = holder->GetLine().GetNormal();
    if (n.Representation().Kind() != SymVectorKind::Polar)
        return;
    // The points of a line lie along its direction, a quarter turn from its normal.
    const SymScalar along = n.Angle() + MakePi() / SymScalar(2);
    SymbolicStepContext& context = step_context();
    const KRGObject self = target();
    EachIncidentObject(*line, [&](gobject* other) {
        if (other == self.Get() || (other->plan_flags & plan_flag::Recomputed) == 0)
            return;
        context.RecordDirection(KRGObject(other), self, context.OrientAngle(along, other, self.Get()));
    });
}

void SymConstructCDD::RecordDirections()
{
    const KRGObject knowns[2] = {known1, known2};
    const edge* constraints[2] = {first_edge(), second_edge()};
    bool circ[2], incidence[2];
    for (int i = 0; i < 2; ++i)
    {
        if (!knowns[i] || !constraints[i])
            return;
        circ[i] = is_circ_kind(*knowns[i]);
        incidence[i] = is_incidence(*constraints[i]);
        if (!circ[i] && incidence[i])
            RecordAlongLine(knowns[i]);
    }
    SymbolicStepContext& context = step_context();
    const KRGObject self = target();
    if (!circ[0] && !circ[1])
    {
        if (incidence[0] && incidence[1])
            for (const KRGObject& known : knowns)
                if (known->type_code() == graph_type::gcongruence3)
                    context.InferCongruenceDirections(known);
        return;
    }
    if (circ[0] && circ[1])
    {
        if (incidence[0])
            context.InferDirection(self, knowns[0]);
        return;
    }
    const int c = circ[0] ? 0 : 1;
    const KRGObject& circle = knowns[c];
    const KRGObject& line = knowns[1 - c];
    if (!incidence[c])
        return;
    if (circle->current_type() == graph_type::CircleValue && circle->is_tangent_to(line.Get()))
        context.InferTangentDirections(self, circle, line);
    context.InferDirection(self, circle);
}

// ---------------------------------------------------------------------------------------
// SymConstructCDDRadius

int SymConstructCDDRadius::ready() const
{
    // A valid radius alone would let the step build on givens that failed.
    return has_valid_value(radius_edge.Get()) && SymConstructCDD::ready();
}

void SymConstructCDDRadius::compute()
{
    const auto* radius = static_cast<const edge*>(radius_edge.Get());
    gbasic_geomobj* circ = step_support::writable(target());
    SymBasicGeomObjBase* holder = TargetHolder(*this, target());
    const SymScalar r = radius ? step_context().EdgeValue(*radius) : SymScalar(0);
    if (!radius || !circ || !holder || !is_finite_value(r.CachedValue()))
    {
        invalidate();
        return;
    }
    holder->SetCircle(SymCircle(holder->GetPoint(), r));
    circ->set_radius(r.CachedValue());
    const bool wasFixed = (circ->view_flags & view_flag::FixedRadius) != 0;
    circ->set_view_flag(view_flag::FixedRadius, true);
    SymConstructCDD::compute();
    circ->set_view_flag(view_flag::FixedRadius, wasFixed);
}

bool SymConstructCDDRadius::solvable()
{
    construct_c_d_d_radius trial(target().Get(), static_cast<edge*>(edge1.Get()), static_cast<edge*>(edge2.Get()),
                                 static_cast<edge*>(radius_edge.Get()));
    trial.pick_branch();
    return trial.solvable();
}

// ---------------------------------------------------------------------------------------
// SymConstructCDDFreeRadius

bool SymConstructCDDFreeRadius::ComputeSymbolic()
{
    SymBasicGeomObjBase* holder = TargetHolder(*this, target());
    if (!holder)
        return false;
    SymbolicStepContext& context = step_context();
    const KRReal radius = circ_radius(*target());
    SymScalar R = context.NewRadiusVariable(radius);
    holder->SetCircle(SymCircle(holder->GetPoint(), R));
    AddedVariableNotifier& store = context.AddedVariableStore();
    if (store.Accepts(R))
        store.RadiusAdded(target(), R);

    GivenInSymCircTwoDistances g[2];
    if (!ReadGivens(*this, *this, g))
        return false;
    SymGeometryAlgorithms& algorithms = *this->algorithms();
    const int s = facing_branch();
    int fail = 0;
    SymPoint P(SymScalar(0), SymScalar(0));
    if (!g[0].circ && !g[1].circ)
    {
        P = algorithms.PointAtDistancesFromLines(g[0].holder->GetLine(), g[0].D, g[1].holder->GetLine(), g[1].D);
    }
    else if (!g[0].circ)
    {
        const SymScalar g0 = CentreFromLine(context, g[1], g[0]);
        bool atLeast = false;
        const int k = -(side1 * edge_radius_coefficient(*g[0].constraint, *target(), side1, radius, atLeast));
        const int m = edge_radius_coefficient(*g[1].constraint, *target(), side2, radius, atLeast);
        // Where the radius leaves the loci apart, the change b that makes them touch. The
        // numeric step has already settled the radius, so b is found 0 in a valid figure.
        SymScalar b;
        bool adjust = false;
        const KRReal gv = g0.CachedValue(), d1 = g[0].D.CachedValue(), d2 = g[1].D.CachedValue();
        if (gv > d2 + d1)
        {
            if (k + m != 0)
                b = (g0 - g[1].D - g[0].D) / SymScalar(k + m), adjust = true;
        }
        else if (d1 > gv + d2)
        {
            if (k - m != 0)
                b = (g0 - g[0].D + g[1].D) / SymScalar(k - m), adjust = true;
        }
        if (adjust)
        {
            g[1].D = g[1].D + SymScalar(m) * b;
            g[0].D = g[0].D + SymScalar(k) * b;
            R = R + b;
        }
        P = algorithms.PointAtDistancesFromPointAndLine(g[1].holder->GetPoint(), g[1].D, g[0].holder->GetLine(),
                                                        g[0].D, g0, s, &fail);
    }
    else if (!g[1].circ)
    {
        const SymScalar g0 = CentreFromLine(context, g[0], g[1]);
        P = algorithms.PointAtDistancesFromPointAndLine(g[0].holder->GetPoint(), g[0].D, g[1].holder->GetLine(),
                                                        g[1].D, g0, -s, &fail);
    }
    else
    {
        bool found = false;
        const SymScalar d = context.DistanceBetween(g[0].known, g[1].known, found);
        P = algorithms.IntersectCircles(g[0].holder->GetPoint(), g[0].D, g[1].holder->GetPoint(), g[1].D, d, -s,
                                        &fail, target()->point());
    }
    holder->SetCircle(SymCircle(P, R));
    return true;
}
