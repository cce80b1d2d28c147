#pragma once

// Dragging a curve defined by expressions. The free variables of the curve's expressions
// other than its own parameter are the curve's parameters; dragging the curve from A to B
// picks one of them and solves numerically for the value that makes the curve pass through
// B. The solve follows the drag path: when the direct answer differs from the one reached
// through the midpoint of the path, the two halves are solved in turn (at most 4 levels
// deep), so that a long drag does not jump to another branch of solutions.
//
// SymDraggableCurve is the mixin that holds the parameters and runs the search; the curve
// supplies its drag condition (zero where the curve passes through the target) or its own
// solve. SymGDraggableParametricCurve (type code 26) is a parametric curve with the mixin;
// function graphs and polar graphs use it too.
//
// Drag targets come from the mouse and may be far away or not finite. Every search is
// bounded: the root finder widens its interval a fixed number of rounds, the Newton
// iteration stops after 10 steps, the refinement after 4 levels (at most 30 solves in all),
// and a search that fails leaves the parameter's value as it was.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/symgeom/SymParametricCurves.h"

#include <vector>

class SymScalarList;

// Replaces every application of a named function or a derivative function by an application
// of the function it currently stands for, so that the expressions follow redefinitions.
class ReplaceGenericFunctionsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};

class SymDraggableCurve
{
public:
    SymDraggableCurve() = default;
    SymDraggableCurve(const SymDraggableCurve&) = default;
    SymDraggableCurve& operator=(const SymDraggableCurve&) = default;
    virtual ~SymDraggableCurve() = default;

    // The new value of parameter i when the curve is dragged from `start` to `end`, its
    // value at the start being p0; `status` 2 when solved. p0 when nothing was solved.
    virtual KRReal Drag(int i, const KRReal& p0, const s_point& start, const s_point& end, int& status);
    // The value of parameter i, searched from p0, at which the curve passes through the
    // target; p0 unless `status` is 2.
    virtual KRReal SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status);
    // As SolveParameterFrom without a start value: searched in [-1, 1] and beyond; 0 unless
    // `status` is 2.
    virtual KRReal SolveParameter(int i, const s_point& target, int& status);
    // The parameter, not in the excluded list, whose change moves the drag condition most;
    // the first on ties, 0 when none moves it.
    virtual int ChooseParameter(const s_point& target, const SymScalarList& excluded);
    // An expression of the parameters that is zero when the curve passes through (u, v);
    // the integer 0 here.
    virtual SymScalar DragCondition(const KRReal& u, const KRReal& v);
    // The curve's own parameter variable; the integer 0 unless a curve overrides it.
    virtual SymScalar GetParameter() const { return SymScalar(0); }

    int GetParameterCount() const { return static_cast<int>(parameters_.size()); }
    // Parameter i; the integer 0 outside 0 to count - 1.
    SymScalar GetParameterAt(int i) const;
    // The cached value of parameter i; 0 outside 0 to count - 1.
    KRReal GetParameterValue(int i) const;
    // Offers v to parameter i (a held variable keeps its value); nothing outside the range.
    void SetParameterValue(int i, const KRReal& v);
    // Every parameter whose cached value is 0 takes 1.0, so that no drag starts at 0.
    void ResetZeroParameters();
    // The first index whose parameter is canonically equal to v, or -1.
    int IndexOfParameter(const SymScalar& v) const;

protected:
    // The parameters become the variables of the expressions other than `own`, in canonical
    // order without repetition. Expressions without a node are passed over.
    void RebuildParameters(const SymScalar& first, const SymScalar& second, const SymScalar& own);

private:
    // One level of the path refinement (Drag): the value at `end` reached from `start`,
    // given the direct value.
    KRReal RefinePath(int i, const KRReal& p0, const s_point& start, const s_point& end, const KRReal& direct,
                      int depth, int& status);

    std::vector<SymScalar> parameters_;
};

// The SymDraggableCurve part of a graph object of type code 18, 19 or 26; null otherwise.
SymDraggableCurve* ToSymDraggableCurve(gobject* object);

class SymGDraggableParametricCurve : public SymGParametricCurve, public SymDraggableCurve, public SymGDefinedCurveBase
{
public:
    SymGDraggableParametricCurve(SymGeometryAlgorithms* algorithms, const SymScalar& x, const SymScalar& y,
                                 const SymScalar& parameter, const KRReal& rangeStart, const KRReal& rangeEnd);

    int type_code() const override;
    // As the parametric curves, and count 1 with a parametric-equation edge first: the
    // function-equation step.
    bool find_construction(construction*& step, bool create) override;
    // The planning state, then the zero parameters set to 1.
    void reset_planning() override;

    // Replaces the curve value and rebuilds the parameters.
    void SetCurve(const SymScalar& x, const SymScalar& y, const SymScalar& parameter);
    // The function-equation step's hand-over: SetCurve.
    void SetDefinition(const SymScalar& x, const SymScalar& y, const SymScalar& parameter) override;
    using SymGDefinedCurveBase::SetDefinition;

    SymScalar GetParameter() const override { return SymGParametricCurve::GetParameter(); }
    // x and y after generic-function replacement and evaluation, in the same parameter.
    const SymParametricCurve& GetEvaluatedCurve() const { return evaluated_; }

    // From the parameter of the curve point nearest the target: a Newton iteration in
    // (t, parameter i) towards the target.
    KRReal SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status) override;
    KRReal SolveParameter(int i, const s_point& target, int& status) override;
    // The parameter whose motion crosses the curve most at t = the target's x.
    int ChooseParameter(const s_point& target, const SymScalarList& excluded) override;

private:
    void Rebuild();

    SymParametricCurve evaluated_;
};
