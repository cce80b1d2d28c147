// The symbolic twins of the curve-approximation steps: after the numeric step has fixed the
// parametrisation, they write it as expressions into the symbolic approximation. A numeric
// failure stops a twin before it records anything of its own.

#include "engine/constructions/CurveApproximationSteps.h"

#include "engine/constructions/StepSupport.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/simplify/VariableConsolidation.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGCurveApproximationBase.h"
#include "engine/solver/SymbolicStepContext.h"

#include <utility>

using namespace curve_approximation_steps;

namespace {

SymGCurveApproximationBase* SymbolicPart(const KRGObject& approximation)
{
    return dynamic_cast<SymGCurveApproximationBase*>(approximation.Get());
}

// The step's record of a failure the numeric step did not see: the target invalid, unsolved.
void Fail(construction& step) { step.invalidate(); }

// The two sample constraints the no-point step reads: the first whose index is not the count,
// then the first whose index differs from that one.
std::pair<gcurve_approximation_point*, gcurve_approximation_point*> TwoSamples(
    const gcurve_approximation& approximation)
{
    gcurve_approximation_point* first = approximation.point_edge_other_than(approximation.point_count());
    gcurve_approximation_point* second = first ? approximation.point_edge_other_than(first->index()) : nullptr;
    return {first, second};
}

SymScalar TwoPiInSymCurveApproximationSteps() { return SymScalar(2) * MakePi(); }

} // namespace

// ---------------------------------------------------------------------------------------
// SymConstructCurveApproximation

SymConstructCurveApproximation::SymConstructCurveApproximation(SymGeometryAlgorithms* algorithms,
                                                               gobject* approximation)
    : construct_curve_approximation(approximation), SymConstruction(algorithms)
{
}

void SymConstructCurveApproximation::pick_branch() { GetContext()->Refresh(); }

void SymConstructCurveApproximation::compute()
{
    construct_curve_approximation::compute();
    if (!solved)
        return;
    auto* approximation = dynamic_cast<gcurve_approximation*>(target_.Get());
    SymGCurveApproximationBase* symbolic = SymbolicPart(target_);
    const auto [first, second] = TwoSamples(*approximation);
    if (!symbolic || !symbolic->AcceptsIndex(first->index()) || !symbolic->AcceptsIndex(second->index()))
    {
        Fail(*this);
        return;
    }
    const SymScalar I1 = symbolic->SymbolicIndex(first->index());
    const SymScalar K = symbolic->SymbolicIndex(second->index()) - I1;
    SymbolicStepContext& context = step_context();
    const SymScalar U1 = context.NewPhiVariable(SampleParameter(*approximation, *first));
    const SymScalar U2 = context.NewPhiVariable(SampleParameter(*approximation, *second));
    const SymScalar D = (U2 - U1) / K;
    symbolic->SetStartParameter(U1 - I1 * D);
    symbolic->SetParameterStep(D);
}

// ---------------------------------------------------------------------------------------
// SymConstructCurveApproximationP

SymConstructCurveApproximationP::SymConstructCurveApproximationP(SymGeometryAlgorithms* algorithms,
                                                                 gobject* approximation, edge* sampleEdge)
    : construct_curve_approximation_p(approximation, sampleEdge), SymConstruction(algorithms)
{
}

void SymConstructCurveApproximationP::pick_branch()
{
    GetContext()->Refresh();
    construct_curve_approximation_p::pick_branch();
}

void SymConstructCurveApproximationP::compute()
{
    construct_curve_approximation_p::compute();
    if (!solved)
        return;
    auto* approximation = dynamic_cast<gcurve_approximation*>(target_.Get());
    SymGCurveApproximationBase* symbolic = SymbolicPart(target_);
    if (!symbolic || !symbolic->AcceptsIndex(sample_index))
    {
        Fail(*this);
        return;
    }
    SymbolicStepContext& context = step_context();
    const SymScalar U = context.CurveParameterOfPoint(sample_point, KRGObject(approximation->curve()));
    if (approximation->closed())
    {
        const SymScalar D = TwoPiInSymCurveApproximationSteps() / symbolic->SampleCountScalar();
        const SymScalar I(static_cast<int>(approximation->normalize_index(sample_index)));
        symbolic->SetStartParameter(U - I * D);
        symbolic->SetParameterStep(D);
        return;
    }
    const gcurve_approximation_point* second = approximation->point_edge_other_than(sample_index);
    if (!second || !symbolic->AcceptsIndex(second->index()))
    {
        Fail(*this);
        return;
    }
    const SymScalar I1 = symbolic->SymbolicIndex(sample_index);
    const SymScalar K = symbolic->SymbolicIndex(second->index()) - I1;
    const SymScalar U2 = context.NewPhiVariable(SampleParameter(*approximation, *second));
    const SymScalar D = (U2 - U) / K;
    symbolic->SetStartParameter(U - I1 * D);
    symbolic->SetParameterStep(D);
}

// ---------------------------------------------------------------------------------------
// SymConstructCurveApproximationPP

SymConstructCurveApproximationPP::SymConstructCurveApproximationPP(SymGeometryAlgorithms* algorithms,
                                                                   gobject* approximation, edge* firstSampleEdge,
                                                                   edge* secondSampleEdge)
    : construct_curve_approximation_p_p(approximation, firstSampleEdge, secondSampleEdge), SymConstruction(algorithms)
{
}

void SymConstructCurveApproximationPP::pick_branch()
{
    GetContext()->Refresh();
    construct_curve_approximation_p_p::pick_branch();
}

void SymConstructCurveApproximationPP::compute()
{
    construct_curve_approximation_p_p::compute();
    if (!solved)
        return;
    auto* approximation = dynamic_cast<gcurve_approximation*>(target_.Get());
    SymGCurveApproximationBase* symbolic = SymbolicPart(target_);
    if (!symbolic || !symbolic->AcceptsIndex(sample_index1) || !symbolic->AcceptsIndex(sample_index2))
    {
        Fail(*this);
        return;
    }
    const SymScalar I1 = symbolic->SymbolicIndex(sample_index1);
    const SymScalar I2 = symbolic->SymbolicIndex(sample_index2);
    const SymScalar K = I2 - I1;
    SymbolicStepContext& context = step_context();
    const KRGObject base(approximation->curve());
    SymScalar U1 = context.CurveParameterOfPoint(sample_point1, base);
    SymScalar U2 = context.CurveParameterOfPoint(sample_point2, base);

    // Both parameters share one list, so that a variable met in both ends up as one node.
    SymScalarLookupMap consolidated;
    VariableConsolidationFunctional consolidate(consolidated);
    consolidate.Apply(U1);
    consolidate.Apply(U2);
    const KRReal tolerance(step_tolerance::NearlyZero);
    const bool periodic = approximation->on_closed_conic();
    if (I1.CachedValue() > I2.CachedValue() && U1.CachedValue() < U2.CachedValue() + tolerance && periodic)
        U1 = U1 + TwoPiInSymCurveApproximationSteps();
    else if (I2.CachedValue() > I1.CachedValue() && U2.CachedValue() < U1.CachedValue() + tolerance && periodic)
        U2 = U2 + TwoPiInSymCurveApproximationSteps();
    consolidate.Apply(U1);
    consolidate.Apply(U2);

    const SymScalar D = (U2 - U1) / K;
    SymScalar T0 = U1;
    if (sample_index2 == 0)
    {
        // The start parameter is the one of index 0; the next binding restores the order.
        std::swap(U1, U2);
        std::swap(sample_index1, sample_index2);
        T0 = U1;
    }
    else if (sample_index1 != 0)
    {
        T0 = U1 - I1 * D;
    }
    symbolic->SetStartParameter(T0);
    if (sample_index2 == 1)
        symbolic->SetEndParameter(U2);
    else
        symbolic->SetParameterStep(D);
}

// ---------------------------------------------------------------------------------------
// SymConstructCCurveApproximationPoint

SymConstructCCurveApproximationPoint::SymConstructCCurveApproximationPoint(SymGeometryAlgorithms* algorithms,
                                                                           gobject* samplePoint, edge* sampleEdge)
    : construct_c_curve_approximation_point(samplePoint, sampleEdge), SymConstruction(algorithms)
{
}

void SymConstructCCurveApproximationPoint::pick_branch()
{
    GetContext()->Refresh();
    construct_c_curve_approximation_point::pick_branch();
}

void SymConstructCCurveApproximationPoint::compute()
{
    construct_c_curve_approximation_point::compute();
    if (!has_valid_value(target_.Get()))
        return;
    SymGCurveApproximationBase* symbolic = SymbolicPart(approximation);
    const std::int32_t index = RawIndex(static_cast<const edge*>(sample_edge.Get()));
    SymBasicGeomObjBase* holder = step_context().GetSymGeomObj(target_.Get());
    if (!symbolic || !holder || !symbolic->AcceptsIndex(index))
    {
        invalidate();
        return;
    }
    // The circ keeps its kind and radius, as the numeric step keeps them.
    holder->SetCenter(symbolic->SamplePoint(symbolic->SymbolicIndex(index)));
}
