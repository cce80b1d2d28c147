// The members of Corvane that constrain a line, a circle or a conic by a typed equation, and
// the validators' tests of such equations.
//
// The user writes x and y; the engine's objects use X and Y, so every equation is renamed
// first. The edge keeps the renamed equation as the user wrote it beside the value read from
// it: the value is what the plan uses, the equation what the document shows and stores.

#include "engine/facade/Corvane.h"

#include "engine/core/Substitution.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/EquationAnalysis.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymEdges.h"

#include <string>

namespace
{
SymScalar Named(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(0), false);
}

// The equation renamed into X and Y, made private so that reading it changes no other
// expression.
SymScalar Prepared(const SymScalar& equation)
{
    SymScalar renamed = Corvane::RenameXY(equation);
    renamed.MakeUnique();
    return renamed;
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
    const EquationAnalysis analysis(algorithms_.get());
    SymLine line;
    return LineFromEquation(analysis, Prepared(equation), line);
}

bool Corvane::IsCircleEquation(const SymScalar& equation)
{
    const EquationAnalysis analysis(algorithms_.get());
    SymCircle circle;
    return CircleFromEquation(analysis, Prepared(equation), circle);
}

bool Corvane::IsConicEquation(const SymScalar& equation)
{
    const EquationAnalysis analysis(algorithms_.get());
    SymEllipse conic(algorithms_.get());
    return ConicFromEquation(analysis, Prepared(equation), conic);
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
    const EquationAnalysis analysis(algorithms_.get());
    const SymScalar renamed = Prepared(equation);
    SymLine value;
    if (!line || !LineFromEquation(analysis, renamed, value))
        return KRGObject();
    if (variablesRestructured_)
        RegisterVariables();
    return AdoptEquationEdge(new SymLineEquation(line.Get(), value, renamed, axis), true, added);
}

KRGObject Corvane::AddCircleEquation(const KRGObject& circle, const SymScalar& equation, bool& added)
{
    added = false;
    const EquationAnalysis analysis(algorithms_.get());
    const SymScalar renamed = Prepared(equation);
    SymCircle value;
    if (!circle || !CircleFromEquation(analysis, renamed, value))
        return KRGObject();
    if (variablesRestructured_)
        RegisterVariables();
    return AdoptEquationEdge(new SymCircleEquation(circle.Get(), value, renamed), false, added);
}

KRGObject Corvane::AddConicEquation(const KRGObject& conic, const SymScalar& equation, bool& added)
{
    added = false;
    const EquationAnalysis analysis(algorithms_.get());
    const SymScalar renamed = Prepared(equation);
    SymEllipse value(algorithms_.get());
    if (!conic || !ConicFromEquation(analysis, renamed, value))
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
