#include "engine/constructions/SymLineSteps.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymLineEquationBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace sym_line_steps {

bool StoreLine(SymConstruction& twin, const KRGObject& target, const SymLine& line)
{
    SymBasicGeomObjBase* holder = target ? twin.step_context().GetSymGeomObj(target.Get()) : nullptr;
    if (!holder)
        return false;
    holder->SetLine(line);
    target->set_plan_flag(plan_flag::Recomputed, true);
    return true;
}

} // namespace sym_line_steps

namespace {

const edge* AsEdgeInSymLineSteps(const KRGObject& e)
{
    return static_cast<const edge*>(e.Get());
}

// The known's holder when the known is of the kind, else null.
SymBasicGeomObjBase* KnownHolder(SymConstruction& twin, const KRGObject& known, bool (*isKind)(const gobject&))
{
    return known && isKind(*known) ? twin.step_context().GetSymGeomObj(known.Get()) : nullptr;
}

// The constraint's angle as the turn of the reference normal: plus pi for a supplement,
// negated for a clockwise sense. `angle` receives the constraint's own value. False for an
// edge that is no angle constraint.
bool SymRotation(SymbolicStepContext& context, const KRGObject& angleEdge, int sense, SymScalar& rotation,
                 SymScalar& angle)
{
    const auto* e = dynamic_cast<const gangle*>(angleEdge.Get());
    if (!e)
        return false;
    angle = context.EdgeValue(*e);
    rotation = angle;
    if (e->sides() & gangle::Supplement)
        rotation = rotation + MakePi();
    if (sense != 1)
        rotation = -rotation;
    return true;
}

// The direction constraint's symbolic direction times the step's orientation.
SymVector SymDirectionInSymLineSteps(SymbolicStepContext& context, const KRGObject& directionEdge, int orientation)
{
    return context.GetSymDirection(*AsEdgeInSymLineSteps(directionEdge)) * SymScalar(orientation);
}

} // namespace

bool SymConstructLA::BuildLine(SymLine& line)
{
    SymBasicGeomObjBase* referenceHolder = KnownHolder(*this, reference, is_line_kind);
    SymScalar r, angle;
    if (!referenceHolder || !target() || !is_line_kind(*target()) ||
        !SymRotation(step_context(), angle_edge, angle_sense, r, angle))
        return false;
    line = algorithms()->LineAtAngleFreeOffset(referenceHolder->GetLine(), r, target()->line().c);
    return true;
}

bool SymConstructLDir::BuildLine(SymLine& line)
{
    if (!direction_edge)
        return false;
    const SymVector v = SymDirectionInSymLineSteps(step_context(), direction_edge, orientation);
    line = algorithms()->LineWithDirectionFreeOffset(v, target()->line().c);
    return true;
}

bool SymConstructLD::BuildLine(SymLine& line)
{
    if (!edge1 || !known1)
        return false;
    const SymScalar d = algorithms()->EdgeCenterDistance(*AsEdgeInSymLineSteps(edge1), side1);
    if (SymBasicGeomObjBase* circ = KnownHolder(*this, known1, is_circ_kind))
    {
        const s_line numeric = target()->line();
        line = is_incidence(*AsEdgeInSymLineSteps(edge1))
                   ? algorithms()->LineThroughPointFreeDirection(circ->GetPoint(), numeric)
                   : algorithms()->LineAtDistanceFreeDirection(circ->GetPoint(), d, numeric);
        return true;
    }
    if (SymBasicGeomObjBase* known = KnownHolder(*this, known1, is_line_kind))
    {
        line = SymGeometryAlgorithms::ParallelLineAtDistance(known->GetLine(), d);
        return true;
    }
    return false;
}

bool SymConstructLParallelD::BuildLine(SymLine& line)
{
    SymBasicGeomObjBase* reference = KnownHolder(*this, known1, is_line_kind);
    if (!reference || !edge1)
        return false;
    SymScalar d = step_context().EdgeValue(*AsEdgeInSymLineSteps(edge1));
    if (side == -1)
        d = -d;
    line = SymGeometryAlgorithms::ParallelLineAtDistance(reference->GetLine(), d);
    if (!same_normal)
        line = line.Negated();
    return true;
}

bool SymConstructLDirD::BuildLine(SymLine& line)
{
    SymBasicGeomObjBase* circ = KnownHolder(*this, known, is_circ_kind);
    if (!circ || !direction_edge || !distance_edge)
        return false;
    const SymScalar d = algorithms()->EdgeCenterDistance(*AsEdgeInSymLineSteps(distance_edge), sign);
    const SymVector v = SymDirectionInSymLineSteps(step_context(), direction_edge, orientation);
    line = SymGeometryAlgorithms::LineWithDirectionAndDistance(v, circ->GetPoint(), d);
    return true;
}

bool SymConstructLAD::BuildLine(SymLine& line)
{
    SymBasicGeomObjBase* referenceHolder = KnownHolder(*this, reference, is_line_kind);
    SymBasicGeomObjBase* circ = KnownHolder(*this, known, is_circ_kind);
    SymScalar r, a0;
    if (!referenceHolder || !circ || !distance_edge || !SymRotation(step_context(), angle_edge, angle_sense, r, a0))
        return false;
    const SymScalar d = algorithms()->EdgeCenterDistance(*AsEdgeInSymLineSteps(distance_edge), sign);
    if (is_incidence(*AsEdgeInSymLineSteps(distance_edge)))
    {
        RecordDerivedDistance(a0);
        line = SymGeometryAlgorithms::LineThroughPointAtAngle(referenceHolder->GetLine(), r, circ->GetPoint());
    }
    else
    {
        line = SymGeometryAlgorithms::LineAtAngleAndDistance(referenceHolder->GetLine(), r, circ->GetPoint(), d);
    }
    return true;
}

void SymConstructLAD::RecordDerivedDistance(const SymScalar& a0)
{
    // A line through one end of a segment at the angle a0 to it lies |s| sin(a0) from the
    // other end, s the segment's length: known lengths carry over to the new line.
    const auto* segment = dynamic_cast<const gsegment*>(reference.Get());
    if (!segment || !segment->has_end_point(known.Get()))
        return;
    gobject* end = segment->first_end() == known.Get() ? segment->second_end() : segment->first_end();
    if (!end || (end->plan_flags & plan_flag::Recomputed) == 0)
        return;
    SymbolicStepContext& context = step_context();
    SymScalar length;
    if (!context.FindDistance(known.Get(), end, length))
        return;
    SymScalar h = length * sin(a0, false);
    // The relation is signed like a distance of a point from a line: the side the numeric
    // figure puts the end on.
    const KRReal g = signed_distance(end->point(), target()->line());
    const KRReal zero(0.0);
    if ((h.CachedValue() < zero && g > zero) || (h.IsNumericallyGreater(SymScalar(0)) && g < zero))
        h = -h;
    context.AddDistanceRelation(KRGObject(end), target(), h);
}

bool SymConstructLEquation::BuildLine(SymLine& line)
{
    const auto* equation = dynamic_cast<const SymLineEquationBase*>(equation_edge.Get());
    if (!equation)
        return false;
    line = equation->GetLine();
    if (flipped)
        line = line.Negated();
    return true;
}
