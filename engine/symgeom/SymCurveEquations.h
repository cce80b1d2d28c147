#pragma once

// The equation constraints of curves defined by expressions: a function graph or polar graph
// by its expression in its own variable (SymFunctionEquation), a draggable parametric curve by
// x(t) and y(t) (SymParametricEquations). The plan hands the expressions to the curve
// (SymCurveEquationBase: the expressions, then the curve's own variable).
//
// The components are the free variables of the expressions other than the curve's own, each
// once, in canonical order, fixed when the edge is made: the same list the curve drags by
// (SymDraggableCurve's parameters), so component i is read from the curve's parameter i. Each
// component gets its expression vertex in the variable engine like any vector edge's, so a
// dragged curve hands its parameters to the user's variables and a solved variable reshapes
// the curve. Writing a component replaces its variable throughout the expressions; writing
// the numbers sets the variables' values and re-evaluates the expressions.

#include "engine/core/SymScalar.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/symgeom/SymEdges.h"

#include <vector>

class SymCurveEquationEdge : public SymVectorQuantityEdge<edge>, public SymCurveEquationBase
{
public:
    int ce_type() const override;

    int DefiningCount() const override { return static_cast<int>(members_.size()); }
    // The integer 0 outside 0 to DefiningCount() - 1.
    SymScalar DefiningExpression(int index) const override;

    // The expressions with component i's variable replaced by the value, which then stands
    // for component i; nothing for an index outside the components.
    void SetComponent(int i, const SymScalar& value) override;
    // Component i's variable; the integer 0 for any other index.
    SymScalar GetComponent(int i) const override;
    // Each component's variable takes its number; then the expressions' cached numbers are
    // re-evaluated.
    void SetNumericValues(const KRReal* values) override;
    // Parameter i of the curve end's dragging part; 0 without one or outside its parameters.
    KRReal GetNumericComponent(int i) const override;

    // The components, then the expressions consolidated with the engine's variables.
    void AttachSymbolic(VariableEngine& engine) override;
    // The expressions only.
    void VisitSymbolic(SymScalarFunctional& functional) override;

protected:
    // The expressions and, last, the curve's own variable.
    SymCurveEquationEdge(gobject* curve, std::vector<SymScalar> members);

    const SymScalar& Member(int index) const { return members_[static_cast<std::size_t>(index)]; }

private:
    int ExpressionCount() const { return static_cast<int>(members_.size()) - 1; }

    std::vector<SymScalar> members_;
    std::vector<SymScalar> components_;
};

// A function graph or polar graph given by its expression, e.g. a*x^2 + b in x.
class SymFunctionEquation : public SymCurveEquationEdge
{
public:
    SymFunctionEquation(gobject* graph, const SymScalar& expression, const SymScalar& variable);

    int type_code() const override;

    const SymScalar& GetExpression() const { return Member(0); }
    const SymScalar& GetVariable() const { return Member(1); }
};

// A draggable parametric curve given by x(t) and y(t).
class SymParametricEquations : public SymCurveEquationEdge
{
public:
    SymParametricEquations(gobject* curve, const SymScalar& x, const SymScalar& y, const SymScalar& parameter);

    int type_code() const override;

    const SymScalar& GetX() const { return Member(0); }
    const SymScalar& GetY() const { return Member(1); }
    const SymScalar& GetParameter() const { return Member(2); }
};
