// The members of Corvane that constrain a line, a circle or a conic by a typed equation, and
// the validators' tests of such equations.
//
// The user writes x and y; the engine's objects use X and Y, so every equation is renamed
// first. The edge keeps the renamed equation as the user wrote it beside the value read from
// it: the value is what the plan uses, the equation what the document shows and stores.

#include "engine/facade/Corvane.h"

#include "engine/core/Substitution.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/facade/EquationAnalysis.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurveEquations.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymFunctionGraphs.h"

#include <string>

namespace
{
SymScalar Named(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(0), false);
}

SymScalar Renamed(const SymScalar& expression, const wchar_t* from, const wchar_t* to)
{
    if (!expression.Node())
        return expression;
    return expression.Substitute(Named(from), Named(to), IntermediateVariables::Keep);
}

// The equation renamed into X and Y, made private so that reading it changes no other
// expression.
SymScalar Prepared(const SymScalar& equation)
{
    SymScalar renamed = Corvane::RenameXY(equation);
    renamed.MakeUnique();
    return renamed;
}

// The equation renamed (into `renamed`) and read by the analysis into the value.
template <class Value>
bool Read(const SymScalar& equation, SymGeometryAlgorithms* algorithms,
          bool (*read)(const EquationAnalysis&, SymScalar, Value&), SymScalar& renamed, Value& value)
{
    const EquationAnalysis analysis(algorithms);
    renamed = Prepared(equation);
    return read(analysis, renamed, value);
}
} // namespace

SymScalar Corvane::RenameXY(const SymScalar& expression)
{
    if (!expression.Node())
        return expression;
    const SymScalar renamed = expression.Substitute(Named(L"x"), Named(L"X"), IntermediateVariables::Keep);
    return renamed.Substitute(Named(L"y"), Named(L"Y"), IntermediateVariables::Keep);
}

bool Corvane::IsLineEquation(const SymScalar& equation)
{
    SymScalar renamed;
    SymLine line;
    return Read(equation, algorithms_.get(), LineFromEquation, renamed, line);
}

bool Corvane::IsCircleEquation(const SymScalar& equation)
{
    SymScalar renamed;
    SymCircle circle;
    return Read(equation, algorithms_.get(), CircleFromEquation, renamed, circle);
}

bool Corvane::IsConicEquation(const SymScalar& equation)
{
    SymScalar renamed;
    SymEllipse conic(algorithms_.get());
    return Read(equation, algorithms_.get(), ConicFromEquation, renamed, conic);
}

KRGObject Corvane::AdoptEquationEdge(gobject* edge, bool takeValues, bool& added)
{
    KRGObject held(edge);
    edge->AttachSymbolic(variables_);
    variablesDirty_ = true;
    UpdateVariables(false);
    solver_.end_trial();
    // A line's coefficients may hold the user's variables: the edge starts from their values.
    if (takeValues)
        edge->UpdateSymbolic(variables_);
    added = solver_.add(edge);
    variablesDirty_ = true;
    return held;
}

KRGObject Corvane::AddLineEquation(const KRGObject& line, const SymScalar& equation, bool& added, bool axis)
{
    added = false;
    SymScalar renamed;
    SymLine value;
    if (!line || !Read(equation, algorithms_.get(), LineFromEquation, renamed, value))
        return KRGObject();
    if (variablesRestructured_)
        RegisterVariables();
    return AdoptEquationEdge(new SymLineEquation(line.Get(), value, renamed, axis), true, added);
}

KRGObject Corvane::AddCircleEquation(const KRGObject& circle, const SymScalar& equation, bool& added)
{
    added = false;
    SymScalar renamed;
    SymCircle value;
    if (!circle || !Read(equation, algorithms_.get(), CircleFromEquation, renamed, value))
        return KRGObject();
    if (variablesRestructured_)
        RegisterVariables();
    return AdoptEquationEdge(new SymCircleEquation(circle.Get(), value, renamed), false, added);
}

KRGObject Corvane::AddConicEquation(const KRGObject& conic, const SymScalar& equation, bool& added)
{
    added = false;
    SymScalar renamed;
    SymEllipse value(algorithms_.get());
    if (!conic || !Read(equation, algorithms_.get(), ConicFromEquation, renamed, value))
        return KRGObject();
    if (variablesRestructured_)
        RegisterVariables();
    gobject* edge = new SymEllipseEquation(conic.Get(), value, renamed);
    // The conic shows the equation's curve at once, as the kind of conic it was drawn as.
    if (auto* part = dynamic_cast<SymGBasicEllipse*>(conic.Get()))
    {
        if (value.kind != part->EllipseKind())
            value.SetKind(part->EllipseKind());
        part->SetEllipse(value);
    }
    return AdoptEquationEdge(edge, false, added);
}

KRGObject Corvane::AddFunctionEquation(const KRGObject& graph, const SymScalar& expression, const SymScalar& variable,
                                       bool& added)
{
    added = false;
    const int code = graph ? graph->type_code() : -1;
    auto* definition = dynamic_cast<SymGDefinedCurveBase*>(graph.Get());
    if ((code != graph_type::SymGFunction && code != graph_type::SymGPolarFunction) || !definition ||
        !expression.Node() || !variable.Node())
        return KRGObject();
    SymScalar f = expression;
    f.MakeUnique();
    KRRealReevaluateFunctional numbers;
    numbers.Apply(f);
    // The user writes a graph in x and a polar graph in t; the engine's graphs use X and T.
    const wchar_t* typed = code == graph_type::SymGFunction ? L"x" : L"t";
    const wchar_t* engine = code == graph_type::SymGFunction ? L"X" : L"T";
    f = Renamed(f, typed, engine);
    SymScalar own = Renamed(variable, typed, engine);
    variables_.ConsolidateVariables(f);
    variables_.ConsolidateVariables(own);
    // The graph's parameters (its drag handles) are rebuilt from the new expression.
    definition->SetDefinition(own, f);
    if (variablesRestructured_)
        RegisterVariables();
    return AdoptEquationEdge(new SymFunctionEquation(graph.Get(), f, own), false, added);
}

KRGObject Corvane::AddParametricEquations(const KRGObject& curve, const SymScalar& x, const SymScalar& y,
                                          const SymScalar& parameter, bool& added)
{
    added = false;
    auto* draggable = dynamic_cast<SymGDraggableParametricCurve*>(curve.Get());
    if (!draggable || curve->type_code() != graph_type::SymGDraggableParametricCurve || !x.Node() || !y.Node() ||
        !parameter.Node())
        return KRGObject();
    SymScalar t = Renamed(parameter, L"t", L"T");
    SymScalar px = Renamed(x, L"t", L"T");
    SymScalar py = Renamed(y, L"t", L"T");
    variables_.ConsolidateVariables(t);
    variables_.ConsolidateVariables(px);
    variables_.ConsolidateVariables(py);
    px.MakeUnique();
    py.MakeUnique();
    draggable->SetDefinition(px, py, t);
    if (variablesRestructured_)
        RegisterVariables();
    return AdoptEquationEdge(new SymParametricEquations(curve.Get(), px, py, t), false, added);
}
