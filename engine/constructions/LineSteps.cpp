#include "engine/constructions/LineSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/LineVertices.h"

#include <numbers>

using namespace step_support;

namespace {

const KRReal kPiInLineSteps(std::numbers::pi);

const edge* AsEdgeInLineSteps(const KRGObject& e)
{
    return static_cast<const edge*>(e.Get());
}

gline* WritableLine(const KRGObject& target)
{
    return dynamic_cast<gline*>(target.Get());
}

void SetLine(construction& step, gline& target, const s_line& line)
{
    record_success(step);
    target.SetLine(line);
}

bool IsFiniteLineInLineSteps(const s_line& line)
{
    return is_finite_value(line.normal.x) && is_finite_value(line.normal.y) && is_finite_value(line.c);
}

// The sign of a distance-family constraint in the current figure; -1 for no edge.
int ConstraintSign(const KRGObject& e)
{
    return AsEdgeInLineSteps(e) ? edge_side(*AsEdgeInLineSteps(e)) : -1;
}

bool SignMatters(const KRGObject& e)
{
    return AsEdgeInLineSteps(e) && !is_incidence(*AsEdgeInLineSteps(e));
}

// The constraint's signed distance for the sign; not finite without an edge.
KRReal SignedDistance(const KRGObject& e, int sign)
{
    return AsEdgeInLineSteps(e) ? edge_center_distance(*AsEdgeInLineSteps(e), sign) : KRReal().SetKind(KRReal::Indeterminate);
}

// 1 when the angle turns the reference normal counter-clockwise: the constraint's sense bit,
// reversed when the target is its first end.
int AngleSense(const KRGObject& angleEdge, const gobject* target)
{
    const auto* angle = dynamic_cast<const gangle*>(angleEdge.Get());
    if (!angle)
        return 0;
    const int bit = (angle->sides() & gangle::CounterClockwise) ? 1 : 0;
    return angle->first_end == target ? 1 - bit : bit;
}

// The constraint's angle (plus pi for a supplement) as the turn of the reference normal.
KRReal AngleRotation(const KRGObject& angleEdge, int sense, KRReal& angle)
{
    const auto* e = dynamic_cast<const gangle*>(angleEdge.Get());
    if (!e)
        return angle = KRReal().SetKind(KRReal::Indeterminate);
    angle = e->value();
    if (e->sides() & gangle::Supplement)
        angle = angle + kPiInLineSteps;
    return sense == 1 ? angle : -angle;
}

// +1 when the target's current normal agrees with the sense the direction gives it. A
// direction that fixes the sense compares the line with its own direction, which always
// agrees, so the computed line takes the constraint's direction unchanged; one that leaves
// the sense free compares with the constraint's direction, so the line keeps its sense.
int CurrentOrientation(const gobject* target, const KRGObject& directionEdge)
{
    const auto* line = dynamic_cast<const gline*>(target);
    if (!line)
        return -1;
    const auto* direction = dynamic_cast<const gdirection*>(directionEdge.Get());
    const s_vector u = direction && direction->sense_is_free() ? direction->direction().left_normal()
                                                               : line->direction_vector().left_normal();
    return dot_product(u, line->line().normal) > KRReal(0.0) ? 1 : -1;
}

s_point AnchorPoint(const gobject& target)
{
    const auto* line = dynamic_cast<const gline*>(&target);
    return line ? line->representative_point() : target.point();
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_l_d_d

construct_l_d_d::construct_l_d_d(gobject* targetObject, edge* first, edge* second)
    : edge1(first), edge2(second), target_(targetObject)
{
    bind();
}

void construct_l_d_d::bind()
{
    known1 = bind_known(edge1, target_.Get());
    known2 = bind_known(edge2, target_.Get());
    if (known1 && known2 && target_)
    {
        const s_line through = line_through_points(known1->point(), known2->point(), s_line(1.0, 0.0, 0.0));
        orientation = dot_product(through.normal, target_->line().normal) >= KRReal(0.0) ? 1 : -1;
    }
    sign1 = ConstraintSign(edge1);
    sign2 = ConstraintSign(edge2);
}

void construct_l_d_d::pick_branch()
{
    const int oldOrientation = orientation, oldSign1 = sign1, oldSign2 = sign2;
    bind();
    branch_changed = (SignMatters(edge1) && sign1 != oldSign1) || (SignMatters(edge2) && sign2 != oldSign2) ||
                     orientation != oldOrientation;
}

int construct_l_d_d::ready() const
{
    return has_valid_value(known1.Get()) && has_valid_value(known2.Get()) && has_valid_value(edge1.Get()) &&
           has_valid_value(edge2.Get());
}

void construct_l_d_d::invalidate()
{
    give_up(*this, target_.Get());
}

int construct_l_d_d::locate(s_line& line) const
{
    const KRReal d1 = SignedDistance(edge1, sign1);
    const KRReal d2 = SignedDistance(edge2, sign2);
    if (!is_finite_value(d1) || !is_finite_value(d2))
        return 2;
    if (!known1 || !known2 || !target_ || !is_circ_kind(*known1) || !is_circ_kind(*known2))
        return 1;
    int status = 0;
    line = line_at_distances_from_points(known1->point(), d1, known2->point(), d2, orientation, status,
                                         target_->line());
    return status == 0 && IsFiniteLineInLineSteps(line) ? 0 : 1;
}

void construct_l_d_d::compute()
{
    gline* line = WritableLine(target_);
    s_line result;
    if (!line || locate(result) != 0)
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

bool construct_l_d_d::solvable()
{
    s_line scratch;
    return locate(scratch) == 0;
}

void construct_l_d_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_l_a_d

construct_l_a_d::construct_l_a_d(gobject* targetObject, edge* angle, edge* distance)
    : angle_edge(angle), distance_edge(distance), target_(targetObject)
{
    bind();
}

void construct_l_a_d::bind()
{
    reference = bind_known(angle_edge, target_.Get());
    known = bind_known(distance_edge, target_.Get());
    sign = ConstraintSign(distance_edge);
    angle_sense = AngleSense(angle_edge, target_.Get());
}

void construct_l_a_d::pick_branch()
{
    const int oldSign = sign;
    bind();
    branch_changed = SignMatters(distance_edge) && sign != oldSign;
}

int construct_l_a_d::ready() const
{
    return has_valid_value(reference.Get()) && has_valid_value(known.Get()) && has_valid_value(angle_edge.Get()) &&
           has_valid_value(distance_edge.Get());
}

void construct_l_a_d::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_l_a_d::compute()
{
    gline* line = WritableLine(target_);
    const KRReal d = SignedDistance(distance_edge, sign);
    KRReal angle;
    const KRReal rotation = AngleRotation(angle_edge, angle_sense, angle);
    if (!line || !reference || !known || !is_line_kind(*reference) || !is_circ_kind(*known) ||
        !is_finite_value(d) || !is_finite_value(rotation))
    {
        invalidate();
        return;
    }
    const s_line result = rotated_line_at_distance(reference->line(), rotation, known->point(), d);
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

void construct_l_a_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_l_a

construct_l_a::construct_l_a(gobject* targetObject, edge* angle) : angle_edge(angle), target_(targetObject) {}

void construct_l_a::pick_branch()
{
    reference = bind_known(angle_edge, target_.Get());
    angle_sense = AngleSense(angle_edge, target_.Get());
    branch_changed = false;
}

int construct_l_a::ready() const
{
    return has_valid_value(reference.Get()) && has_valid_value(angle_edge.Get());
}

void construct_l_a::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_l_a::compute()
{
    gline* line = WritableLine(target_);
    KRReal angle;
    const KRReal rotation = AngleRotation(angle_edge, angle_sense, angle);
    if (!line || !reference || !is_line_kind(*reference) || !is_line_kind(*line) || !is_finite_value(rotation))
    {
        invalidate();
        return;
    }
    const s_line l = reference->line();
    // Along the reference (or against it) the line has no crossing to turn about: it keeps
    // its anchor. Otherwise it turns about its crossing with the reference; a current line
    // parallel to the reference turns about the origin's foot on the reference.
    s_point pivot;
    if (IsNearlyZero(angle) || IsNearlyZero(angle - kPiInLineSteps) || IsNearlyZero(angle + kPiInLineSteps))
    {
        pivot = AnchorPoint(*line);
    }
    else
    {
        int flag = 0;
        pivot = intersect_lines(l, line->line(), flag, s_point(0.0, 0.0));
    }
    const s_line result = rotated_line_through_point(l, rotation, pivot);
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

void construct_l_a::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

// ---------------------------------------------------------------------------------------
// construct_l_dir_d and construct_l_dir

construct_l_dir_d::construct_l_dir_d(gobject* targetObject, edge* direction, edge* distance)
    : direction_edge(direction), distance_edge(distance), target_(targetObject)
{
    bind();
}

void construct_l_dir_d::bind()
{
    known = bind_known(distance_edge, target_.Get());
    sign = ConstraintSign(distance_edge);
    orientation = CurrentOrientation(target_.Get(), direction_edge);
}

void construct_l_dir_d::pick_branch()
{
    const int oldSign = sign, oldOrientation = orientation;
    bind();
    branch_changed = orientation != oldOrientation || (SignMatters(distance_edge) && sign != oldSign);
}

int construct_l_dir_d::ready() const
{
    return has_valid_value(known.Get()) && has_valid_value(direction_edge.Get()) &&
           has_valid_value(distance_edge.Get());
}

void construct_l_dir_d::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_l_dir_d::compute()
{
    gline* line = WritableLine(target_);
    const KRReal d = SignedDistance(distance_edge, sign);
    const s_vector v = direction_edge ? direction_edge->direction() : s_vector();
    if (!line || !known || !direction_edge || !is_circ_kind(*known) || !is_finite_value(d) ||
        !is_finite_point(s_point(v)))
    {
        invalidate();
        return;
    }
    const s_line result = line_with_direction_at_distance(KRReal(orientation) * v, known->point(), d);
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

void construct_l_dir_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

construct_l_dir::construct_l_dir(gobject* targetObject, edge* direction)
    : direction_edge(direction), target_(targetObject)
{
    orientation = CurrentOrientation(target_.Get(), direction_edge);
}

void construct_l_dir::pick_branch()
{
    const int oldOrientation = orientation;
    orientation = CurrentOrientation(target_.Get(), direction_edge);
    branch_changed = orientation != oldOrientation;
}

int construct_l_dir::ready() const
{
    return has_valid_value(direction_edge.Get());
}

void construct_l_dir::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_l_dir::compute()
{
    gline* line = WritableLine(target_);
    const s_vector v = direction_edge ? direction_edge->direction() : s_vector();
    if (!line || !direction_edge || !is_line_kind(*line) || !is_finite_point(s_point(v)))
    {
        invalidate();
        return;
    }
    const s_line result = line_with_direction_at_distance(KRReal(orientation) * v, AnchorPoint(*line), KRReal(0.0));
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

void construct_l_dir::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

// ---------------------------------------------------------------------------------------
// construct_l_d and construct_l_parallel_d

construct_l_d::construct_l_d(gobject* targetObject, edge* distance) : construct_c_d(targetObject, distance) {}

void construct_l_d::compute()
{
    gline* line = WritableLine(target_);
    const KRReal d = SignedDistance(edge1, side1);
    s_line result;
    if (!line || !known1 || !is_finite_value(d))
    {
        invalidate();
        return;
    }
    if (is_circ_kind(*known1))
    {
        result = parallel_line_at_distance(known1->point(), d, line->line());
    }
    else if (is_line_kind(*known1))
    {
        result = known1->line();
        result.c = result.c - d;
    }
    else
    {
        invalidate();
        return;
    }
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

construct_l_parallel_d::construct_l_parallel_d(gobject* targetObject, edge* distance)
    : construct_c_d(targetObject, distance)
{
    record();
}

void construct_l_parallel_d::record()
{
    if (!known1 || !target_)
        return;
    const s_line l = known1->line();
    side = signed_distance(AnchorPoint(*target_), l) > KRReal(0.0) ? 1 : -1;
    same_normal = dot_product(target_->line().normal, l.normal) > KRReal(0.0);
}

void construct_l_parallel_d::pick_branch()
{
    const int oldSide = side;
    const bool oldSameNormal = same_normal;
    bind();
    record();
    branch_changed = side != oldSide || same_normal != oldSameNormal;
}

void construct_l_parallel_d::compute()
{
    gline* line = WritableLine(target_);
    const auto* e = AsEdgeInLineSteps(edge1);
    const KRReal s = e ? KRReal(side) * e->value() : KRReal().SetKind(KRReal::Indeterminate);
    if (!line || !known1 || !is_line_kind(*known1) || !is_finite_value(s))
    {
        invalidate();
        return;
    }
    s_line result = known1->line();
    result.c = result.c - s;
    if (!same_normal)
        result = result.opposite();
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    SetLine(*this, *line, result);
}

void construct_l_parallel_d::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_l_equation

construct_l_equation::construct_l_equation(gobject* targetObject, edge* equation)
    : equation_edge(equation), target_(targetObject)
{
    record();
}

void construct_l_equation::record()
{
    if (equation_edge && target_)
        flipped = dot_product(target_->line().normal, equation_edge->line().normal) < KRReal(0.0);
}

void construct_l_equation::pick_branch()
{
    const bool old = flipped;
    record();
    branch_changed = flipped != old;
}

void construct_l_equation::invalidate()
{
    give_up(*this, target_.Get());
}

void construct_l_equation::compute()
{
    gline* line = WritableLine(target_);
    if (!line || !equation_edge)
    {
        invalidate();
        return;
    }
    s_line result = equation_edge->line();
    if (!IsFiniteLineInLineSteps(result))
    {
        invalidate();
        return;
    }
    if (flipped)
        result = result.opposite();
    SetLine(*this, *line, result);
}

void construct_l_equation::mark_target()
{
    if (target_)
        target_->set_dof(0);
}
