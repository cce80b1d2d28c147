#include "engine/symgeom/SymCurveEquations.h"

#include "engine/core/KRList.h"
#include "engine/core/Substitution.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymDraggableCurves.h"

#include <utility>

SymCurveEquationEdge::SymCurveEquationEdge(gobject* curve, std::vector<SymScalar> members)
    : SymVectorQuantityEdge<edge>(0, curve, nullptr), members_(std::move(members))
{
    set_dof(1);
    // One set over all expressions, so a variable of x(t) and y(t) is one component.
    OrderedSymScalarSet variables;
    const SymScalar& own = members_.back();
    for (int i = 0; i < ExpressionCount(); ++i)
        Member(i).VarListExcept(variables, own);
    for (const SymScalar& v : variables)
        components_.push_back(v);
    Resize(static_cast<int>(components_.size()));
}

int SymCurveEquationEdge::ce_type() const { return engine_category::Equation; }

SymScalar SymCurveEquationEdge::DefiningExpression(int index) const
{
    if (index < 0 || index >= DefiningCount())
        return SymScalar(0);
    return Member(index);
}

void SymCurveEquationEdge::SetComponent(int i, const SymScalar& value)
{
    if (i < 0 || i >= ComponentCount())
        return;
    SymScalar& component = components_[static_cast<std::size_t>(i)];
    for (int k = 0; k < ExpressionCount(); ++k)
    {
        SymScalar& expression = members_[static_cast<std::size_t>(k)];
        expression = expression.Substitute(component, value, IntermediateVariables::Rewrite);
    }
    // Later writes and numbers must reach the node the expressions now hold.
    component = value;
}

SymScalar SymCurveEquationEdge::GetComponent(int i) const
{
    if (i < 0 || i >= ComponentCount())
        return SymScalar(0);
    return components_[static_cast<std::size_t>(i)];
}

void SymCurveEquationEdge::SetNumericValues(const KRReal* values)
{
    for (int i = 0; i < ComponentCount(); ++i)
        components_[static_cast<std::size_t>(i)].SetValue(values[i]);
    for (int k = 0; k < ExpressionCount(); ++k)
        members_[static_cast<std::size_t>(k)].ReevaluateReals();
}

KRReal SymCurveEquationEdge::GetNumericComponent(int i) const
{
    const SymDraggableCurve* curve = ToSymDraggableCurve(first_end);
    return curve ? curve->GetParameterValue(i) : KRReal(0.0);
}

void SymCurveEquationEdge::AttachSymbolic(VariableEngine& engine)
{
    AttachComponents(engine);
    for (int k = 0; k < ExpressionCount(); ++k)
        engine.ConsolidateVariables(members_[static_cast<std::size_t>(k)]);
}

void SymCurveEquationEdge::VisitSymbolic(SymScalarFunctional& functional)
{
    for (int k = 0; k < ExpressionCount(); ++k)
        functional.Apply(members_[static_cast<std::size_t>(k)]);
}

SymFunctionEquation::SymFunctionEquation(gobject* graph, const SymScalar& expression, const SymScalar& variable)
    : SymCurveEquationEdge(graph, {expression, variable})
{
}

int SymFunctionEquation::type_code() const { return graph_type::SymFunctionEquation; }

SymParametricEquations::SymParametricEquations(gobject* curve, const SymScalar& x, const SymScalar& y,
                                               const SymScalar& parameter)
    : SymCurveEquationEdge(curve, {x, y, parameter})
{
}

int SymParametricEquations::type_code() const { return graph_type::SymParametricEquations; }
