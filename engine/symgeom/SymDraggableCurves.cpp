#include "engine/symgeom/SymDraggableCurves.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "engine/numeric/MVEvaluator.h"
#include "engine/numeric/NewtonSolver.h"
#include "engine/numeric/RootFinders.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymFinders.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Solved, the status every numeric search of the engine answers on success.
constexpr int kSolved = 2;

// The root search around a start value: tolerances, rounds of widening and their growth.
constexpr double kRootTolerance = 0.0001;
constexpr int kRootRounds = 3;
constexpr double kRootGrowth = 100.0;
// A Newton step is trusted when the derivative lies between these sizes; it is lengthened
// by half so that the interval it spans holds the root beyond a curved condition.
constexpr double kSmallestSlope = 1e-8;
constexpr double kNewtonStretch = 1.5;
// The path refinement: a midpoint answer this far from the direct one refines the halves.
constexpr double kPathTolerance = 0.001;
constexpr int kMaxRefineDepth = 4;
// The Newton iteration of the draggable parametric curves.
constexpr double kNewtonTolerance = 1e-8;
constexpr int kNewtonIterations = 10;

bool IsFinitePointInSymDraggableCurves(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// The search over [lower, upper] and, while nothing is found there, wider intervals.
int FindRoot(KRFunction& f, const KRReal& lower, const KRReal& upper, KRReal& root)
{
    UnknownDomainBisectionRootFinder finder(f, lower, upper, KRReal(kRootTolerance), KRReal(kRootTolerance),
                                            kRootRounds, KRReal(kRootGrowth), 0);
    root = KRReal(0.0);
    return finder.FindRoot(root);
}

// The index of the largest finite score above 0 among the parameters not excluded; the
// first on ties, 0 when there is none.
template <class Score>
int BestParameter(const SymDraggableCurve& curve, const SymScalarList& excluded, Score score)
{
    int best = 0;
    KRReal bestScore(0.0);
    for (int i = 0; i < curve.GetParameterCount(); ++i)
    {
        const SymScalar p = curve.GetParameterAt(i);
        if (excluded.Contains(p))
            continue;
        const KRReal s = score(p);
        if (s.kind == KRReal::Finite && s.value > bestScore.value)
        {
            best = i;
            bestScore = s;
        }
    }
    return best;
}

// A variable's own value (a held variable refuses offers, and the figure changes its variables
// through other handles); the handle's cached value for anything else.
KRReal CurrentValueInSymDraggableCurves(const SymScalar& p)
{
    if (const RVVariable* variable = RVVariable::From(p.Node()))
        return variable->Value();
    return p.CachedValue();
}

void EvaluateInPlaceInSymDraggableCurves(SymScalar& expression)
{
    if (RValue* node = expression.Node())
        expression = node->Evaluate();
}

// |d/dp expression| at the parameter's current value.
KRReal SlopeIn(const SymScalar& expression, const SymScalar& parameter)
{
    SymScalarFunction f(expression, parameter);
    KRApproximateDerivative d(f, 1);
    return fabs(d.Evaluate(CurrentValueInSymDraggableCurves(parameter)));
}

// The Newton evaluator writes its iterates into the unknowns' own nodes: these put the
// figure's values back, so that a failed solve leaves every variable as it was.
class SavedValues
{
public:
    explicit SavedValues(std::initializer_list<SymScalar> unknowns)
    {
        for (const SymScalar& u : unknowns)
            if (const RVVariable* variable = RVVariable::From(u.Node()))
                saved_.emplace_back(u, variable->Value());
    }
    SavedValues(const SavedValues&) = delete;
    SavedValues& operator=(const SavedValues&) = delete;
    ~SavedValues()
    {
        for (auto& [variable, value] : saved_)
            variable.SetValue(value);
        AdvanceEvaluationCounter();
    }

private:
    std::vector<std::pair<SymScalar, KRReal>> saved_;
};

} // namespace

// ---------------------------------------------------------------------------------------
// ReplaceGenericFunctionsFunctional

void ReplaceGenericFunctionsFunctional::Visit(SymScalar& handle)
{
    FunctionApplication* application = FunctionApplication::From(handle.Node());
    if (!application || !application->Function())
        return;
    // A plain function is its own; a named one stands for its definition, a derivative for
    // the derivative of what its source stands for.
    const SymFunction resolved = application->Function()->Definition();
    if (!resolved || resolved == application->Function())
        return;
    handle = SymScalar(new FunctionApplication(resolved, application->Operand()));
}

// ---------------------------------------------------------------------------------------
// SymDraggableCurve

SymScalar SymDraggableCurve::GetParameterAt(int i) const
{
    if (i < 0 || i >= GetParameterCount())
        return SymScalar(0);
    return parameters_[static_cast<std::size_t>(i)];
}

KRReal SymDraggableCurve::GetParameterValue(int i) const
{
    if (i < 0 || i >= GetParameterCount())
        return KRReal(0.0);
    return CurrentValueInSymDraggableCurves(parameters_[static_cast<std::size_t>(i)]);
}

void SymDraggableCurve::SetParameterValue(int i, const KRReal& v)
{
    if (i < 0 || i >= GetParameterCount())
        return;
    parameters_[static_cast<std::size_t>(i)].OfferValue(v);
}

void SymDraggableCurve::ResetZeroParameters()
{
    for (SymScalar& p : parameters_)
        if (CurrentValueInSymDraggableCurves(p) == KRReal(0.0))
            p.SetValue(KRReal(1.0));
}

int SymDraggableCurve::IndexOfParameter(const SymScalar& v) const
{
    CanonicalComparison comparison;
    for (int i = 0; i < GetParameterCount(); ++i)
        if (parameters_[static_cast<std::size_t>(i)].Compare(v, comparison) == Order::Equal)
            return i;
    return -1;
}

void SymDraggableCurve::RebuildParameters(const SymScalar& first, const SymScalar& second, const SymScalar& own)
{
    OrderedSymScalarSet variables;
    first.VarListExcept(variables, own);
    second.VarListExcept(variables, own);
    parameters_.clear();
    for (const SymScalar& v : variables)
        parameters_.push_back(v);
}

SymScalar SymDraggableCurve::DragCondition(const KRReal& u, const KRReal& v)
{
    (void)u, (void)v;
    return SymScalar(0);
}

KRReal SymDraggableCurve::Drag(int i, const KRReal& p0, const s_point& start, const s_point& end, int& status)
{
    const KRReal direct = SolveParameterFrom(i, p0, end, status);
    if (status != kSolved)
        return direct;
    // A refinement that fails somewhere on the path still leaves the direct value, which was
    // solved: the drag reports success with it.
    int refinedStatus = status;
    const KRReal refined = RefinePath(i, p0, start, end, direct, 0, refinedStatus);
    return refinedStatus == kSolved ? refined : direct;
}

KRReal SymDraggableCurve::RefinePath(int i, const KRReal& p0, const s_point& start, const s_point& end,
                                     const KRReal& direct, int depth, int& status)
{
    if (depth >= kMaxRefineDepth)
        return direct;
    const s_point middle((start.x + end.x) * KRReal(0.5), (start.y + end.y) * KRReal(0.5));
    const KRReal pm = SolveParameterFrom(i, p0, middle, status);
    if (status != kSolved)
        return direct;
    KRReal pb = SolveParameterFrom(i, pm, end, status);
    if (status == kSolved && fabs(pb - direct) > KRReal(kPathTolerance))
    {
        const KRReal firstHalf = RefinePath(i, p0, start, middle, pm, depth + 1, status);
        if (status == kSolved)
            pb = RefinePath(i, firstHalf, middle, end, pb, depth + 1, status);
    }
    return status == kSolved ? pb : direct;
}

KRReal SymDraggableCurve::SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status)
{
    status = 1;
    if (i < 0 || i >= GetParameterCount() || !IsFinitePointInSymDraggableCurves(target))
        return p0;
    SymScalarFunction f(DragCondition(target.x, target.y), GetParameterAt(i));
    KRApproximateDerivative derivative(f, 1);
    const KRReal d = derivative.Evaluate(p0);
    const KRReal f0 = f.Evaluate(p0);
    KRReal lower(-1.0);
    KRReal upper(1.0);
    if (d.IsWithinRange() && !(fabs(d) < KRReal(kSmallestSlope)) && f0.kind == KRReal::Finite)
    {
        const KRReal p1 = p0 - KRReal(kNewtonStretch) * f0 * d.Reciprocal();
        lower = p0 < p1 ? p0 : p1;
        upper = p0 < p1 ? p1 : p0;
    }
    KRReal root;
    status = FindRoot(f, lower, upper, root);
    return status == kSolved ? root : p0;
}

KRReal SymDraggableCurve::SolveParameter(int i, const s_point& target, int& status)
{
    status = 1;
    if (i < 0 || i >= GetParameterCount() || !IsFinitePointInSymDraggableCurves(target))
        return KRReal(0.0);
    SymScalarFunction f(DragCondition(target.x, target.y), GetParameterAt(i));
    KRReal root;
    status = FindRoot(f, KRReal(-1.0), KRReal(1.0), root);
    return root;
}

int SymDraggableCurve::ChooseParameter(const s_point& target, const SymScalarList& excluded)
{
    const SymScalar condition = DragCondition(target.x, target.y);
    return BestParameter(*this, excluded, [&](const SymScalar& p) { return SlopeIn(condition, p); });
}

SymDraggableCurve* ToSymDraggableCurve(gobject* object)
{
    const int code = object ? object->type_code() : -1;
    if (code != graph_type::SymGFunction && code != graph_type::SymGPolarFunction &&
        code != graph_type::SymGDraggableParametricCurve)
        return nullptr;
    return dynamic_cast<SymDraggableCurve*>(object);
}

// ---------------------------------------------------------------------------------------
// SymGDraggableParametricCurve

SymGDraggableParametricCurve::SymGDraggableParametricCurve(SymGeometryAlgorithms* algorithms, const SymScalar& x,
                                                           const SymScalar& y, const SymScalar& parameter,
                                                           const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGParametricCurve(algorithms, x, y, parameter, rangeStart, rangeEnd), evaluated_(parameter)
{
    Rebuild();
}

int SymGDraggableParametricCurve::type_code() const { return graph_type::SymGDraggableParametricCurve; }

bool SymGDraggableParametricCurve::find_construction(construction*& step, bool create)
{
    return FindSymParametricCurveConstruction(*this, Algorithms(), true, step, create);
}

void SymGDraggableParametricCurve::reset_planning()
{
    SymGParametricCurve::reset_planning();
    ResetZeroParameters();
}

void SymGDraggableParametricCurve::SetCurve(const SymScalar& x, const SymScalar& y, const SymScalar& parameter)
{
    SetParametricCurve(SymParametricCurve(x, y, parameter));
    Rebuild();
}

void SymGDraggableParametricCurve::SetDefinition(const SymScalar& x, const SymScalar& y, const SymScalar& parameter)
{
    SetCurve(x, y, parameter);
}

void SymGDraggableParametricCurve::Rebuild()
{
    const SymScalar t = GetParameter();
    SymScalar x = GetXExpression();
    SymScalar y = GetYExpression();
    for (SymScalar* e : {&x, &y})
    {
        e->MakeUnique();
        ReplaceGenericFunctionsFunctional replace;
        replace.Apply(*e);
        EvaluateInPlaceInSymDraggableCurves(*e);
    }
    evaluated_ = SymParametricCurve(x, y, t);
    RebuildParameters(x, y, t);
}

KRReal SymGDraggableParametricCurve::SolveParameterFrom(int i, const KRReal& p0, const s_point& target, int& status)
{
    status = 1;
    if (i < 0 || i >= GetParameterCount() || !IsFinitePointInSymDraggableCurves(target))
        return p0;
    KRReal t0(0.0);
    int projection = 0;
    project_point(target, t0, projection);

    SymScalarList functions;
    functions.Append(evaluated_.GetX());
    functions.Append(evaluated_.GetY());
    SymScalarList unknowns;
    unknowns.Append(GetParameter());
    unknowns.Append(GetParameterAt(i));
    SymScalarMVEvaluator system(functions, unknowns);
    if (system.Dimension() != 2)
        return p0;
    const SavedValues keep{GetParameter(), GetParameterAt(i)};
    NewtonSolver newton(system);
    KRReal wanted[2] = {target.x, target.y};
    KRReal x[2] = {t0, p0};
    status = newton.Solve(wanted, x, kNewtonIterations, KRReal(kNewtonTolerance), KRReal(kNewtonTolerance));
    return status == kSolved ? x[1] : p0;
}

KRReal SymGDraggableParametricCurve::SolveParameter(int i, const s_point& target, int& status)
{
    return SolveParameterFrom(i, GetParameterValue(i), target, status);
}

int SymGDraggableParametricCurve::ChooseParameter(const s_point& target, const SymScalarList& excluded)
{
    // The target's x stands in for the curve parameter: cheap, and right for graphs written
    // as (t, f(t)).
    const KRReal t0 = target.x;
    const SymScalar t = GetParameter();
    SymScalar x = evaluated_.GetX();
    SymScalar y = evaluated_.GetY();
    SymScalarFunction xt(x, t);
    SymScalarFunction yt(y, t);
    KRApproximateDerivative dxdt(xt, 1);
    KRApproximateDerivative dydt(yt, 1);
    const KRReal dx = dxdt.Evaluate(t0);
    const KRReal dy = dydt.Evaluate(t0);
    // The curve's coordinates at t0, as expressions of the parameters.
    const SymScalar xAt = x.Substitute(t, SymScalar(t0), IntermediateVariables::Keep);
    const SymScalar yAt = y.Substitute(t, SymScalar(t0), IntermediateVariables::Keep);
    return BestParameter(*this, excluded, [&](const SymScalar& p) {
        SymScalarFunction fx(xAt, p);
        SymScalarFunction fy(yAt, p);
        KRApproximateDerivative dxdp(fx, 1);
        KRApproximateDerivative dydp(fy, 1);
        const KRReal at = CurrentValueInSymDraggableCurves(p);
        return fabs(dxdp.Evaluate(at) * dy - dydp.Evaluate(at) * dx);
    });
}
