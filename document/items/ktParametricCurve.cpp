// The members of the parametric curve, polar function and locus items.

#include "document/items/ktFunction.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/facade/Corvane.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymLoci.h"

namespace file_ktParametricCurve
{
// The part of the range's width the domain searches step by.
constexpr double kStepFraction = 0.0005;

KRReal LaterOf(const KRReal& a, const KRReal& b)
{
    return a < b ? b : a;
}

KRReal EarlierOf(const KRReal& a, const KRReal& b)
{
    return a < b ? a : b;
}

// Where both functions are defined on [start, end], each searched with the step.
KRRealRange CommonDefinedRange(KRFunction& x, KRFunction& y, const KRReal& start, const KRReal& end,
                               const KRReal& step)
{
    const KRRealRange definedX = x.DefinedRange(start, end, step);
    const KRRealRange definedY = y.DefinedRange(start, end, step);
    return KRRealRange(LaterOf(definedX.lower, definedY.lower), EarlierOf(definedX.upper, definedY.upper));
}

bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

const SymGAbstractLocus* LocusOf(const KRGObject& object)
{
    return dynamic_cast<const SymGAbstractLocus*>(object.as_locus());
}

// Whether the variable occurs among the expression's variables.
bool HasVariable(const SymScalar& expression, const SymScalar& variable)
{
    if (!expression.Node())
        return false;
    SymScalarList variables;
    expression.DeepVarList(variables, false);
    CanonicalComparison comparison;
    for (SymScalar& v : variables)
        if (v.Compare(variable, comparison) == Order::Equal)
            return true;
    return false;
}
} // namespace file_ktParametricCurve

// ---------------------------------------------------------------------------------------
// ktParametricCurve

std::unique_ptr<Graph> ktParametricCurve::BuildFixedRangeGraph(SymScalar x, SymScalar y, const SymScalar& parameter,
                                                               const SymScalar* variable, const KRReal& value) const
{
    if (variable)
    {
        x = WithVariableAt(x, *variable, value);
        y = WithVariableAt(y, *variable, value);
    }
    return std::make_unique<ParametricGraph>(std::make_unique<SymScalarFunction>(x, parameter),
                                             std::make_unique<SymScalarFunction>(y, parameter), domainStart,
                                             domainEnd);
}

std::unique_ptr<Graph> ktParametricCurve::CreateGraph()
{
    SymScalar x, y, t;
    GetXExpression(x);
    GetYExpression(y);
    GetParameterVariable(t);
    auto numericX = std::make_unique<SymScalarFunction>(x, t);
    auto numericY = std::make_unique<SymScalarFunction>(y, t);
    const KRReal step = (domainEnd - domainStart) * KRReal(file_ktParametricCurve::kStepFraction);
    const KRRealRange defined =
        file_ktParametricCurve::CommonDefinedRange(*numericX, *numericY, domainStart, domainEnd, step);
    return std::make_unique<ParametricGraph>(std::move(numericX), std::move(numericY), defined.lower, defined.upper);
}

std::unique_ptr<Graph> ktParametricCurve::CreateGraphForValue(const SymScalar& variable, const KRReal& value)
{
    if (!IsPlainVariable(variable))
        return nullptr;
    SymScalar x, y, t;
    GetXExpression(x);
    GetYExpression(y);
    GetParameterVariable(t);
    return BuildFixedRangeGraph(x, y, t, &variable, value);
}

bool ktParametricCurve::GetLocation(s_point& location) const
{
    if (anchorFixed)
    {
        if (locationValid)
            location = anchor;
        return locationValid;
    }
    SymScalar x, y, t;
    GetXExpression(x);
    GetYExpression(y);
    GetParameterVariable(t);
    SymScalarFunction numericX(x, t), numericY(y, t);
    s_point point(numericX.Evaluate(domainStart), numericY.Evaluate(domainStart));
    if (!file_ktParametricCurve::IsFinitePoint(point))
    {
        const KRReal step = (domainEnd - domainStart) * KRReal(file_ktParametricCurve::kStepFraction);
        const KRRealRange defined =
            file_ktParametricCurve::CommonDefinedRange(numericX, numericY, domainStart, domainEnd, step);
        point = s_point(numericX.Evaluate(defined.lower + step), numericY.Evaluate(defined.lower + step));
    }
    anchor = point;
    locationValid = true;
    location = anchor;
    return true;
}

// ---------------------------------------------------------------------------------------
// ktPolarFunction

bool ktPolarFunction::GetLocation(s_point& location) const
{
    if (anchorFixed)
    {
        if (locationValid)
            location = anchor;
        return locationValid;
    }
    SymScalar x, y, t;
    if (!GetXExpression(x) || !GetYExpression(y) || !GetParameterVariable(t) || !x.Node() || !y.Node() || !t.Node())
        return false;
    const KRReal middle = (domainStart + domainEnd) * KRReal(0.5);
    const s_point point(x.ValueAt(t, middle), y.ValueAt(t, middle));
    if (!point.x.IsIndeterminate() && !point.y.IsIndeterminate())
    {
        anchor = point;
        locationValid = true;
        location = anchor;
        return true;
    }
    s_point found;
    FindDefaultLocation(found);
    if (locationValid)
        location = anchor;
    return locationValid;
}

bool ktFunction::GetPolarVariable(SymScalar& variable) const
{
    if (!engineCurve || engineCurve->type_code() != graph_type::SymGPolarFunction)
        return false;
    const auto* polar = dynamic_cast<const SymGPolarFunction*>(engineCurve.Get());
    if (!polar)
        return false;
    variable = polar->GetParameter();
    return true;
}

// ---------------------------------------------------------------------------------------
// ktLocus

bool ktLocus::SetEngineObject(const KRGObject& object)
{
    if (!object.as_locus())
        return false;
    engineCurve = object;
    return true;
}

bool ktLocus::IsVisible(const ItemLookup& lookup, bool ignoreHidden) const
{
    if (degenerate_)
        return false;
    return ktParametricCurve::IsVisible(lookup, ignoreHidden);
}

bool ktLocus::GetParameter(SymScalar& parameter) const
{
    const SymGAbstractLocus* locus = file_ktParametricCurve::LocusOf(engineCurve);
    if (!locus)
        return false;
    parameter = locus->GetParameter();
    return true;
}

KRGObject ktLocus::GetTracedObject() const
{
    const SymGAbstractLocus* locus = file_ktParametricCurve::LocusOf(engineCurve);
    return locus ? locus->TracedObject() : KRGObject();
}

void ktLocus::UpdateParametricForm(Corvane* engine)
{
    if (!engine)
        return;
    SymScalar x, y;
    parametricForm_ = engine->CurveEquation(engineCurve, x, y, true);
    if (!parametricForm_)
        return;
    x_ = x;
    y_ = y;
    degenerate_ = false;
    SymScalar parameter;
    if (GetParameter(parameter) && !file_ktParametricCurve::HasVariable(x_, parameter) &&
        !file_ktParametricCurve::HasVariable(y_, parameter))
        degenerate_ = true;
}

bool ktLocus::Matches(const KRGObject& traced, const SymScalar& parameter, int wanted) const
{
    const KRGObject own = GetTracedObject();
    if (!own || own.Get() != traced.Get() || wanted != variant)
        return false;
    SymScalar ownParameter;
    if (!GetParameter(ownParameter))
        return false;
    CanonicalComparison comparison;
    return ownParameter.Compare(parameter, comparison) == Order::Equal;
}

bool ktLocus::CanTrace(const KRGObject& object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    return code == graph_type::gpoint || object.as_line() || code == graph_type::gcircle;
}

std::unique_ptr<Graph> ktLocus::CreateGraph()
{
    SymScalar parameter;
    GetParameter(parameter);
    return std::make_unique<ParametricGraph>(std::make_unique<SymScalarFunction>(x_, parameter),
                                             std::make_unique<SymScalarFunction>(y_, parameter), domainStart,
                                             domainEnd);
}

std::unique_ptr<Graph> ktLocus::CreateGraphForValue(const SymScalar& variable, const KRReal& value)
{
    if (!IsPlainVariable(variable))
        return nullptr;
    SymScalar parameter;
    GetParameter(parameter);
    return BuildFixedRangeGraph(x_, y_, parameter, &variable, value);
}
