#include "engine/constructions/CongruenceSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymbolicStepContext.h"

using namespace step_support;

namespace {

gcongruence* AsCongruence(const KRGObject& object) { return dynamic_cast<gcongruence*>(object.Get()); }

SymBasicGeomObjBase* HolderOfInCongruenceSteps(SymConstruction& step, const KRGObject& object)
{
    return step.step_context().GetSymGeomObj(object.Get());
}

// The congruence's segment that is not the one from a to b (in either order).
gsegment* OtherSegment(const gcongruence& congruence, const gobject* a, const gobject* b)
{
    gsegment* first = congruence.first_segment();
    const bool isFirst = first && ((first->first_end() == a && first->second_end() == b) ||
                                   (first->first_end() == b && first->second_end() == a));
    return isFirst ? congruence.second_segment() : first;
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_congruence_endpoint

construct_congruence_endpoint::construct_congruence_endpoint(gobject* segmentStart, gobject* segmentEnd,
                                                             gobject* anchorPoint, edge* distanceEdge,
                                                             gobject* congruenceVertex)
    : segment_start(segmentStart), segment_end(segmentEnd), anchor(anchorPoint), distance_edge(distanceEdge),
      congruence(congruenceVertex)
{
}

int construct_congruence_endpoint::ready() const
{
    return has_valid_value(segment_start.Get()) && has_valid_value(segment_end.Get()) &&
           has_valid_value(anchor.Get());
}

void construct_congruence_endpoint::invalidate()
{
    if (distance_edge)
        distance_edge->set_plan_flag(plan_flag::Changed, false);
    if (congruence)
        congruence->set_view_flag(view_flag::Updated, false);
    construction::invalidate();
}

void construct_congruence_endpoint::compute()
{
    gcongruence* k = AsCongruence(congruence);
    if (!k || !distance_edge || !segment_start || !segment_end || !anchor)
    {
        invalidate();
        return;
    }
    distance_edge->set_value(distance(segment_start->point(), segment_end->point()));
    k->set_point(anchor->point());
    k->reference_point = anchor.Get();
    record_success(*this);
}

void construct_congruence_endpoint::pick_branch()
{
    compute();
    branch_changed = false;
}

// ---------------------------------------------------------------------------------------
// construct_congruence_midpoint

construct_congruence_midpoint::construct_congruence_midpoint(gobject* a, gobject* b, gobject* congruenceVertex)
    : point_a(a), point_b(b), congruence(congruenceVertex)
{
}

int construct_congruence_midpoint::ready() const
{
    return has_valid_value(point_a.Get()) && has_valid_value(point_b.Get());
}

void construct_congruence_midpoint::invalidate() { give_up(*this, congruence.Get()); }

void construct_congruence_midpoint::compute()
{
    gcongruence* k = AsCongruence(congruence);
    if (!k || !point_a || !point_b)
    {
        invalidate();
        return;
    }
    k->SetLine(perpendicular_bisector(point_a->point(), point_b->point(), k->line()));
    record_success(*this);
    k->reference_point = nullptr;
}

void construct_congruence_midpoint::pick_branch()
{
    compute();
    branch_changed = false;
}

// ---------------------------------------------------------------------------------------
// The twins

void SymConstructCongruenceEndpoint::pick_branch()
{
    GetContext()->Refresh();
    construct_congruence_endpoint::pick_branch();
}

void SymConstructCongruenceEndpoint::compute()
{
    construct_congruence_endpoint::compute();
    if (!has_valid_value(congruence.Get()))
        return;
    if (!ComputeSymbolic())
        invalidate();
    congruence->set_plan_flag(plan_flag::Recomputed, true);
}

bool SymConstructCongruenceEndpoint::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    gcongruence* k = AsCongruence(congruence);
    SymBasicGeomObjBase* holder = HolderOfInCongruenceSteps(*this, congruence);
    SymBasicGeomObjBase* anchorHolder = HolderOfInCongruenceSteps(*this, anchor);
    auto* lengthEdge = static_cast<edge*>(distance_edge.Get());
    if (!k || !holder || !anchorHolder || !lengthEdge)
        return false;
    bool found = false;
    const SymScalar length = context.DistanceBetween(segment_start.Get(), segment_end.Get(), found);
    if (found)
    {
        // A length the context knew stands for the other segment too, so that a later query on
        // that segment answers the same expression. One record is enough: a second one of the
        // same pair would reach the observers twice.
        if (gsegment* other = OtherSegment(*k, segment_start.Get(), segment_end.Get()))
            context.AddDistanceRelation(KRGObject(other->first_end()), KRGObject(other->second_end()), length);
    }
    context.SetDistanceValue(*lengthEdge, length);
    lengthEdge->set_value(length.CachedValue());
    const SymPoint position = anchorHolder->GetPoint();
    holder->SetPoint(position);
    k->set_point_if_moved(position.GetNumeric());
    k->set_third_value(KRReal(0.0));
    return true;
}

void SymConstructCongruenceMidpoint::pick_branch()
{
    GetContext()->Refresh();
    construct_congruence_midpoint::pick_branch();
}

bool SymConstructCongruenceMidpoint::ComputeSymbolic()
{
    SymBasicGeomObjBase* a = HolderOfInCongruenceSteps(*this, point_a);
    SymBasicGeomObjBase* b = HolderOfInCongruenceSteps(*this, point_b);
    SymBasicGeomObjBase* holder = HolderOfInCongruenceSteps(*this, congruence);
    if (!a || !b || !holder)
        return false;
    holder->SetLine(algorithms()->PerpendicularBisector(a->GetPoint(), b->GetPoint()));
    return true;
}
