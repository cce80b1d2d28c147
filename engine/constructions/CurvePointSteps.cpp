#include "engine/constructions/CurvePointSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGCurveBase.h"
#include "engine/solver/SymbolicStepContext.h"

using namespace step_support;

namespace {

edge* AsEdgeInCurvePointSteps(const KRGObject& e) { return static_cast<edge*>(e.Get()); }

KRReal CurveParameterOf(const gobject* point)
{
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(point);
    return basic ? basic->current_value().f4 : KRReal(0.0);
}

// The foot of p on the curve as the constraint's kind asks, the parameter in and out. The
// alternative kinds are the curve interface's; other objects answer their projection.
s_point ProjectByKind(const gobject& curve, int kind, const s_point& p, KRReal& parameter)
{
    int status = 0;
    if (kind == on_curve_kind::Nearest)
        return curve.project_point(p, parameter, status);
    if (kind < on_curve_kind::Alternative1 || kind > on_curve_kind::Alternative4)
        return p;
    const auto* c = dynamic_cast<const gcurve*>(&curve);
    if (!c)
        return curve.project_point(p, parameter, status);
    switch (kind - on_curve_kind::Alternative1)
    {
    case 0:
        return c->project_point_alt1(p, parameter);
    case 1:
        return c->project_point_alt2(p, parameter);
    case 2:
        return c->project_point_alt3(p, parameter);
    default:
        return c->project_point_alt4(p, parameter);
    }
}

// The tangent of the curve at the foot of q: a curve's own tangent, a circle's line through
// the foot perpendicular to the radius, a line itself; the line x = 0 for anything else.
s_line TangentOf(const gobject& curve, const s_point& q, KRReal parameter)
{
    if (const auto* c = dynamic_cast<const gcurve*>(&curve))
        return c->tangent_line(q);
    if (curve.current_type() == graph_type::CircleValue)
    {
        int status = 0;
        const s_point foot = curve.project_point(q, parameter, status);
        return s_line((foot - curve.point()).normalized(), foot);
    }
    if (is_line_kind(curve))
        return curve.line();
    return s_line();
}

bool IsFiniteLineInCurvePointSteps(const s_line& line)
{
    return is_finite_value(line.normal.x) && is_finite_value(line.normal.y) && is_finite_value(line.c);
}

bool IsSymbolicCurveCode(int code)
{
    return code == graph_type::gellipse || code == graph_type::SymGFunction || code == graph_type::SymGPolarFunction ||
           (code >= graph_type::SymGLocus && code <= graph_type::gcentral_conic);
}

SymBasicGeomObjBase* HolderOfInCurvePointSteps(SymConstruction& step, const KRGObject& object)
{
    return step.step_context().GetSymGeomObj(object.Get());
}

// The curve of a point-on-curve or animation constraint: its end that is not the point.
KRGObject CurveOf(const KRGObject& constraint, const KRGObject& point)
{
    const edge* e = AsEdgeInCurvePointSteps(constraint);
    return KRGObject(e ? e->other_end(point.Get()) : nullptr);
}

void MarkRecomputedInCurvePointSteps(const KRGObject& object)
{
    if (object)
        object->set_plan_flag(plan_flag::Recomputed, true);
}

} // namespace

// ---------------------------------------------------------------------------------------
// construct_p_vector_difference

construct_p_vector_difference::construct_p_vector_difference(gobject* targetPoint, edge* vectorDifference)
    : vector_edge(vectorDifference), target_is_first_end(1), target_(targetPoint)
{
    if (vectorDifference)
    {
        known_point = KRGObject(vectorDifference->other_end(targetPoint));
        target_is_first_end = targetPoint == vectorDifference->second_end ? 0 : 1;
    }
}

int construct_p_vector_difference::ready() const { return has_valid_value(known_point.Get()); }

void construct_p_vector_difference::invalidate() { give_up(*this, target_.Get()); }

void construct_p_vector_difference::compute()
{
    gbasic_geomobj* point = writable(target_);
    if (!point || !vector_edge || !known_point)
    {
        invalidate();
        return;
    }
    s_vector v = vector_edge->direction();
    if (!is_finite_value(v.x) || !is_finite_value(v.y))
    {
        invalidate();
        return;
    }
    if (target_is_first_end)
        v = -v;
    // Through the setter, which marks the point valid again after an earlier failure.
    point->set_point(known_point->point() + v);
    record_success(*this);
}

void construct_p_vector_difference::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// construct_ob_definition

construct_ob_definition::construct_ob_definition(edge* definition, gobject* targetObject)
    : definition_edge(definition), target_(targetObject)
{
}

void construct_ob_definition::invalidate() { give_up(*this, target_.Get()); }

void construct_ob_definition::compute()
{
    gbasic_geomobj* object = writable(target_);
    const auto* source = dynamic_cast<const definition_value_source*>(definition_edge.Get());
    if (!object || !source)
    {
        invalidate();
        return;
    }
    object->replace_value(source->definition_value());
    record_success(*this);
}

// ---------------------------------------------------------------------------------------
// construct_p_on_curve

construct_p_on_curve::construct_p_on_curve(gobject* targetPoint, edge* onCurve)
    : incidence_edge(onCurve), target_(targetPoint)
{
}

void construct_p_on_curve::pick_branch()
{
    curve = CurveOf(incidence_edge, target_);
    branch_changed = false;
}

int construct_p_on_curve::ready() const
{
    return has_valid_value(curve.Get()) && has_valid_value(incidence_edge.Get());
}

void construct_p_on_curve::invalidate() { give_up(*this, target_.Get()); }

void construct_p_on_curve::compute()
{
    gbasic_geomobj* point = writable(target_);
    if (!point || !curve)
    {
        invalidate();
        return;
    }
    const auto* onCurve = dynamic_cast<const gon_curve*>(incidence_edge.Get());
    const int kind = onCurve ? onCurve->kind() : on_curve_kind::Nearest;
    KRReal parameter = point->current_value().f4;
    const s_point p = ProjectByKind(*curve, kind, point->point(), parameter);
    point->set_point(p);
    point->set_aux_value(parameter);
    record_success(*this);
}

void construct_p_on_curve::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

// ---------------------------------------------------------------------------------------
// construct_p_animation

construct_p_animation::construct_p_animation(gobject* targetPoint, edge* animation)
    : animation_edge(animation), target_(targetPoint)
{
}

void construct_p_animation::pick_branch()
{
    curve = CurveOf(animation_edge, target_);
    branch_changed = false;
}

int construct_p_animation::ready() const
{
    return has_valid_value(curve.Get()) && has_valid_value(animation_edge.Get());
}

void construct_p_animation::invalidate() { give_up(*this, target_.Get()); }

void construct_p_animation::compute()
{
    gbasic_geomobj* point = writable(target_);
    const auto* animation = dynamic_cast<const ganimation*>(animation_edge.Get());
    if (!point || !curve || !animation)
    {
        invalidate();
        return;
    }
    const s_point p = curve->point_at_parameter(animation->parameter());
    if (!is_finite_point(p))
    {
        invalidate();
        return;
    }
    point->set_point(p);
    record_success(*this);
}

void construct_p_animation::mark_target()
{
    if (target_)
        target_->set_dof(1);
}

// ---------------------------------------------------------------------------------------
// construct_curve_tangent

construct_curve_tangent::construct_curve_tangent(gobject* curveObject, gobject* pointObject, gobject* tangentLine)
    : curve(curveObject), point(pointObject), target_(tangentLine)
{
}

int construct_curve_tangent::ready() const { return has_valid_value(curve.Get()) && has_valid_value(point.Get()); }

void construct_curve_tangent::invalidate() { give_up(*this, target_.Get()); }

void construct_curve_tangent::compute()
{
    gbasic_geomobj* line = writable(target_);
    if (!line || !curve || !point)
    {
        invalidate();
        return;
    }
    const s_line tangent = TangentOf(*curve, point->point(), CurveParameterOf(point.Get()));
    record_success(*this);
    line->SetLine(tangent);
}

void construct_curve_tangent::mark_target()
{
    if (target_)
        target_->set_dof(0);
}

// ---------------------------------------------------------------------------------------
// The twins

void SymConstructPVectorDifference::compute()
{
    construct_p_vector_difference::compute();
    if (!ComputeSymbolic())
        invalidate();
    MarkRecomputedInCurvePointSteps(target_);
}

bool SymConstructPVectorDifference::ComputeSymbolic()
{
    SymBasicGeomObjBase* known = HolderOfInCurvePointSteps(*this, known_point);
    SymBasicGeomObjBase* holder = HolderOfInCurvePointSteps(*this, target_);
    const edge* e = AsEdgeInCurvePointSteps(vector_edge);
    if (!known || !holder || !e)
        return false;
    SymVector v = step_context().GetSymDirection(*e);
    if (target_is_first_end)
        v = v.Negated();
    holder->SetPoint(known->GetPoint() + v);
    return true;
}

void SymConstructPOnCurve::compute()
{
    construct_p_on_curve::compute();
    if (!has_valid_value(curve.Get()))
        return;
    if (!ComputeSymbolic())
        invalidate();
    MarkRecomputedInCurvePointSteps(target_);
}

bool SymConstructPOnCurve::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    SymBasicGeomObjBase* holder = HolderOfInCurvePointSteps(*this, target_);
    SymGCurveBase* part = context.GetSymCurvePart(curve.Get());
    gbasic_geomobj* point = writable(target_);
    if (!holder || !part || !point)
        return false;
    const SymScalar u = context.NewPhiVariable(CurveParameterOf(target_.Get()));
    AddedVariableNotifier& store = context.AddedVariableStore();
    if (store.Accepts(u))
        store.AnimationAdded(target_, curve, u);
    const SymPoint p = part->PointAtParameter(u);
    holder->SetPoint(p);
    holder->SetCurveParameter(u);
    const s_point numeric = p.GetNumeric();
    if (is_finite_point(numeric) && is_finite_value(u.CachedValue()))
        point->set_point_if_moved(numeric);
    return true;
}

void SymConstructPAnimation::compute()
{
    construct_p_animation::compute();
    if (!has_valid_value(curve.Get()) || !has_valid_value(target_.Get()))
        return;
    if (!ComputeSymbolic())
        invalidate();
    MarkRecomputedInCurvePointSteps(target_);
}

bool SymConstructPAnimation::ComputeSymbolic()
{
    SymbolicStepContext& context = step_context();
    SymBasicGeomObjBase* holder = HolderOfInCurvePointSteps(*this, target_);
    const edge* e = AsEdgeInCurvePointSteps(animation_edge);
    if (!holder || !e)
        return false;
    const SymScalar u = context.AnimationParameter(*e);
    SymPoint p(SymScalar(0), SymScalar(0));
    if (IsSymbolicCurveCode(curve->type_code()))
    {
        SymGCurveBase* part = context.GetSymCurvePart(curve.Get());
        if (!part)
            return false;
        p = part->PointAtParameter(u);
    }
    else
    {
        SymBasicGeomObjBase* curveHolder = HolderOfInCurvePointSteps(*this, curve);
        if (!curveHolder)
            return false;
        p = curveHolder->PointAtParameter(u);
    }
    holder->SetPoint(p);
    const s_point numeric = p.GetNumeric();
    if (is_finite_point(numeric) && is_finite_value(u.CachedValue()))
    {
        gbasic_geomobj* point = writable(target_);
        point->set_point_if_moved(numeric);
        point->set_aux_value_if_changed(u.CachedValue());
    }
    return true;
}

void SymConstructCurveTangent::compute()
{
    SymGCurveBase* part = step_context().GetSymCurvePart(curve.Get());
    const int code = part ? part->GetTypeCode() : 0;
    const bool skipped = code == graph_type::SymGEnvelope || code == graph_type::SymGCircleEnvelope ||
                         (code == graph_type::SymGLocus && step_context().SkipsLocusTangents());
    if (!skipped)
    {
        SymScalar s;
        if (part && step_context().FindAnimationParameter(point, curve, s))
        {
            s.ReevaluateReals();
            if (auto* p = writable(point))
                p->set_aux_value(s.CachedValue());
        }
        construct_curve_tangent::compute();
        if (!ComputeSymbolic())
            invalidate();
    }
    MarkRecomputedInCurvePointSteps(target_);
}

bool SymConstructCurveTangent::ComputeSymbolic()
{
    SymGCurveBase* part = step_context().GetSymCurvePart(curve.Get());
    SymBasicGeomObjBase* holder = HolderOfInCurvePointSteps(*this, target_);
    gbasic_geomobj* line = writable(target_);
    if (!part || !holder || !line)
        return false;
    SymLine s = part->TangentAtCurvePoint(point);
    if (dot_product(line->line().normal, s.GetNumericValue().normal) < KRReal(0.0))
        s = s.Negated();
    holder->SetLine(s);
    s_line numeric = s.GetNumericValue();
    numeric.normalize();
    if (IsFiniteLineInCurvePointSteps(numeric))
        line->SetLine(numeric);
    return true;
}
