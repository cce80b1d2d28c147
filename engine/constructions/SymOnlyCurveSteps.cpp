#include "engine/constructions/SymOnlyCurveSteps.h"

#include "engine/constructions/ConicStepSupport.h"
#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/solver/SymbolicStepContext.h"

using namespace step_support;

namespace {

void MarkRecomputedInSymOnlyCurveSteps(const KRGObject& object)
{
    if (object)
        object->set_plan_flag(plan_flag::Recomputed, true);
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymConstructEllipseAxT

SymConstructEllipseAxT::SymConstructEllipseAxT(SymGeometryAlgorithms* algorithms, gobject* ellipse, edge* axisEdge,
                                               edge* secondEdge)
    : SymConstruction(algorithms), axis_edge(axisEdge), second_edge(secondEdge), target_(ellipse)
{
    axis_point = other_end(axis_edge, target_.Get());
    second_object = other_end(second_edge, target_.Get());
}

int SymConstructEllipseAxT::ready() const
{
    return has_valid_value(axis_point.Get()) && has_valid_value(second_object.Get());
}

void SymConstructEllipseAxT::invalidate() { give_up(*this, target_.Get()); }

void SymConstructEllipseAxT::notify_context() { NotifyChangedEdges(target_); }

void SymConstructEllipseAxT::mark_target() { fully_fixed(target_); }

void SymConstructEllipseAxT::pick_branch()
{
    axis_point = other_end(axis_edge, target_.Get());
    second_object = other_end(second_edge, target_.Get());
}

void SymConstructEllipseAxT::compute()
{
    SymbolicStepContext& context = step_context();
    SymGBasicEllipseBase* conic = context.GetSymEllipsePart(target_.Get());
    SymBasicGeomObjBase* axis = axis_point ? context.GetSymGeomObj(axis_point.Get()) : nullptr;
    SymBasicGeomObjBase* second = second_object ? context.GetSymGeomObj(second_object.Get()) : nullptr;
    s_ellipse current;
    if (!conic || !axis || !second || !GetConicValue(target_.Get(), current))
    {
        invalidate();
        return;
    }
    const SymPoint X = context.NewFreePoint(current.point1);
    const SymPoint P0 = axis->GetPoint();
    SymScalar s;
    if (second_edge->type_code() == graph_type::gellipse_tangency)
    {
        const SymLine T = second->GetLine();
        const SymVector n = T.GetNormal();
        const SymVector e = X - P0;
        const SymVector f = e.Perpendicular();
        const SymScalar W = SymDotProduct(e, n);
        const SymScalar V = SymDotProduct(f, n);
        const SymScalar u = context.IntroduceAngleVariable(sqrt(W * W + V * V), 0);
        const SymScalar m = context.IntroduceDistanceVariable(SymSignedDistance(X, T), 0) * u;
        const SymScalar a = context.IntroduceDistanceVariable(SymPointDistance(P0, X), 0);
        s = (m * m - a * a * W * W) / (V * V);
    }
    else
    {
        const SymVector d = X - P0;
        const SymVector e = d / d.Length();
        const SymVector f = e.Perpendicular();
        const SymVector q = second->GetPoint() - X;
        const SymScalar x = SymDotProduct(e, q);
        const SymScalar y = SymDotProduct(f, q);
        const SymScalar a = context.IntroduceDistanceVariable(SymPointDistance(P0, X), 0);
        const SymScalar a2 = a * a;
        s = a2 * y * y / (a2 - x * x);
    }
    conic->SetEllipse(SymEllipse(algorithms(), X, P0, s, kind_ellipse));
    mark_valid(target_.Get());
    MarkRecomputedInSymOnlyCurveSteps(target_);
    record_success(*this);
}

// ---------------------------------------------------------------------------------------
// SymConstructLocus

SymConstructLocus::SymConstructLocus(SymGeometryAlgorithms* algorithms, gobject* locus, edge* drivingEdge)
    : SymConstruction(algorithms), driving_edge(drivingEdge), target_(locus)
{
    driver = other_end(driving_edge, target_.Get());
}

int SymConstructLocus::ready() const { return has_valid_value(driver.Get()); }

void SymConstructLocus::invalidate() { give_up(*this, target_.Get()); }

void SymConstructLocus::notify_context() { NotifyChangedEdges(target_); }

void SymConstructLocus::mark_target() { fully_fixed(target_); }

void SymConstructLocus::pick_branch() { driver = other_end(driving_edge, target_.Get()); }

void SymConstructLocus::compute()
{
    auto* locus = dynamic_cast<SymGLocusBase*>(target_.Get());
    if (!locus)
    {
        invalidate();
        return;
    }
    locus->Recompute();
    mark_valid(target_.Get());
    MarkRecomputedInSymOnlyCurveSteps(target_);
    record_success(*this);
}

// ---------------------------------------------------------------------------------------
// SymConstructFunctionEquation

SymConstructFunctionEquation::SymConstructFunctionEquation(SymGeometryAlgorithms* algorithms, gobject* curve,
                                                           edge* equationEdge)
    : SymConstruction(algorithms), equation_edge(equationEdge), target_(curve)
{
}

void SymConstructFunctionEquation::invalidate() { give_up(*this, target_.Get()); }

void SymConstructFunctionEquation::notify_context() { NotifyChangedEdges(target_); }

void SymConstructFunctionEquation::mark_target() { fully_fixed(target_); }

void SymConstructFunctionEquation::compute()
{
    const auto* equation = dynamic_cast<const SymCurveEquationBase*>(equation_edge.Get());
    auto* curve = dynamic_cast<SymGDefinedCurveBase*>(target_.Get());
    const int count = equation ? equation->DefiningCount() : 0;
    if (curve && target_)
    {
        switch (target_->type_code())
        {
        case graph_type::SymGFunction:
        case graph_type::SymGPolarFunction:
            if (count >= 2)
                curve->SetDefinition(equation->DefiningExpression(1), equation->DefiningExpression(0));
            break;
        case graph_type::SymGParametricCurve:
        case graph_type::SymGDraggableParametricCurve:
            if (count >= 3)
                curve->SetDefinition(equation->DefiningExpression(0), equation->DefiningExpression(1),
                                     equation->DefiningExpression(2));
            break;
        default:
            break;
        }
    }
    MarkRecomputedInSymOnlyCurveSteps(target_);
}
