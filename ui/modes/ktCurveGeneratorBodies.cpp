// The bodies of the records that make curves, functions and expressions: loci, envelopes and
// functions asked in a dialog, a function's equation constraint, the arcs, curve
// approximations and n-gons the drawing tools finish, and the expression tool's items.

#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktFunction.h"
#include "document/items/ktItemCodes.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "ui/modes/ktModeGeneratorBodies.h"
#include "ui/modes/ktNewCurveDialogs.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <wx/intl.h>

namespace file_ktCurveGeneratorBodies
{
using Handle = std::weak_ptr<ktItem>;

// The engine's name kind of counts (n-gon sides, approximation points).
constexpr unsigned kCountNames = 11;
// A fresh count starts here; the user types the real one into the editor that opens.
constexpr double kFirstCount = 5.0;

// A fresh count variable; a plain number when the engine has no names to give.
SymScalar FreshCount(ktDoc& document)
{
    if (Corvane* engine = document.GetEngine())
    {
        const KRName name = engine->NewVariableName(kCountNames, true);
        if (!name.AsString().empty())
            return SymScalar(name, KRReal(kFirstCount), false);
    }
    return SymScalar(kFirstCount);
}

// A locus whose object the variable does not move (the solver fixes that object from other
// values and lets the variable place the rest of the figure) is kept but never drawn: the
// user, who sees the step and no curve, hears why and what makes it show.
void TellWhyALocusIsHidden(const Handle& made, const SymScalar& variable)
{
    const auto locus = std::dynamic_pointer_cast<ktLocus>(made.lock());
    if (!locus || !locus->IsDegenerate())
        return;
    SymScalar written = variable;
    const wxString name(written.AsString(15));
    NotifyUser(wxString::Format(wxGetTranslation("In this figure %s does not move the traced object: another part of "
                                                 "the figure follows %s instead. The locus is kept but shows nothing "
                                                 "until %s moves the object; fixing the figure's other points (with "
                                                 "Coordinates, for example) makes it show."),
                                name, name, name),
               wxGetTranslation("Add Locus"), wxOK | wxICON_INFORMATION);
}

Handle Locus(ktDoc& document)
{
    Handle traced;
    if (!SelectionAllowsLocus(document.GetSelectionSet()) || !document.GetSelectedItem(traced))
        return {};
    ktLocusDomain domain;
    if (!AskNewLocus(document, domain))
        return {};
    const Handle made = document.AddLocus(traced, domain.variable, domain.start, domain.end, true);
    if (!made.expired())
    {
        // The new locus is drawn from its curve, which exists only once the figure is resolved.
        document.ResolveConstraints();
        document.UpdateLocusParametric();
        TellWhyALocusIsHidden(made, domain.variable);
    }
    return made;
}

Handle Envelope(ktDoc& document)
{
    if (!SelectionAllowsEnvelope(document.GetSelectionSet()))
        return {};
    ktEnvelopeDomain domain;
    if (!AskNewEnvelope(document, domain))
        return {};
    return document.AddTraceOfSelection(domain.variable, domain.start, domain.end, KRReal(static_cast<double>(domain.steps)), true);
}

Handle Function(ktDoc& document)
{
    ktFunctionDefinition definition;
    if (!AskNewFunction(document, definition))
        return {};
    switch (definition.type)
    {
    case 0:
    {
        const SymScalar x(std::wstring(L"X"), KRReal(1.0), false);
        return document.AddFunction(x, definition.first, x, 0, definition.start, definition.end);
    }
    case 1:
    {
        const SymScalar t(std::wstring(L"T"), KRReal(1.0), false);
        return document.AddFunction(t, definition.first, t, 1, definition.start, definition.end);
    }
    case 2:
    {
        const SymScalar t(std::wstring(L"T"), KRReal(1.0), false);
        return document.AddFunction(definition.first, definition.second, t, 2, definition.start, definition.end);
    }
    default:
        return {};
    }
}

Handle FunctionEquation(ktDoc& document, const Handle& function)
{
    const std::shared_ptr<ktItem> held = function.lock();
    const auto* item = dynamic_cast<const ktFunction*>(held.get());
    if (!item)
        return {};
    SymScalar first;
    SymScalar second;
    item->GetXExpression(first);
    item->GetYExpression(second);
    // A polar graph's own equation is its radius, not the coordinates the engine derives.
    if (const auto* polar = dynamic_cast<const SymGPolarFunction*>(item->GetEngineObject().Get()))
        second = polar->GetRadiusExpression();
    const int kind = item->GetFunctionKind();
    ktValue value = kind == 2 ? ktValue(SymExpression(SymVector(first, second)), 0) : ktValue(SymExpression(second), 0);
    return document.AddFunctionEquationConstraint(function, value, kind);
}

Handle Arc(ktDoc& document, ktDrawView::ArcGenerator& arc)
{
    const Handle made = document.AddArc(arc.curve, arc.start, arc.end, arc.closed != 0, arc.startPoint, arc.endPoint);
    arc.created = made.expired() ? 0 : 1;
    return made;
}

Handle CurveApproximation(ktDoc& document, ktDrawView::CurveApproximationGenerator& approximation)
{
    // A closed trace ends where it began: one end item makes the chain close on itself.
    Handle startPoint = approximation.startPoint;
    Handle endPoint = approximation.endPoint;
    if (approximation.closed != 0)
    {
        if (startPoint.expired())
            startPoint = endPoint;
        endPoint = startPoint;
    }
    const Handle made = document.AddCurveApproximation(approximation.curve, approximation.start, approximation.end,
                                                       FreshCount(document), startPoint, endPoint);
    approximation.created = made.expired() ? 0 : 1;
    return made;
}

Handle Ngon(ktDoc& document, ktDrawView::NgonGenerator& ngon)
{
    ngon.made = document.AddNgon(ngon.centre, ngon.vertex, FreshCount(document));
    return ngon.made;
}
} // namespace file_ktCurveGeneratorBodies

bool ktModeGeneratorBodies::GenerateCurve(ktDrawView::ItemGenerator& generator, ktDoc& document,
                                          std::weak_ptr<ktItem>& made)
{
    namespace here = file_ktCurveGeneratorBodies;
    using V = ktDrawView;
    ktDrawView::ItemGenerator* record = &generator;
    if (dynamic_cast<V::LocusGenerator*>(record))
        made = here::Locus(document);
    else if (dynamic_cast<V::EnvelopeGenerator*>(record))
        made = here::Envelope(document);
    else if (auto* function = dynamic_cast<V::FunctionGenerator*>(record))
        made = function->created = here::Function(document);
    else if (auto* equation = dynamic_cast<V::FunctionEquationConstraintGenerator*>(record))
        made = here::FunctionEquation(document, equation->function);
    else if (auto* approximation = dynamic_cast<V::CurveApproximationGenerator*>(record))
        made = here::CurveApproximation(document, *approximation);
    else if (auto* arc = dynamic_cast<V::ArcGenerator*>(record))
        made = here::Arc(document, *arc);
    else if (auto* ngon = dynamic_cast<V::NgonGenerator*>(record))
        made = here::Ngon(document, *ngon);
    else if (auto* expression = dynamic_cast<V::ExpressionGenerator*>(record))
        made = document.AddExpression(s_point(expression->x, expression->y), KRMUIObject(std::wstring(L"0")),
                                      ktValueMode::Symbolic, nullptr, nullptr, 0);
    else if (auto* annotation = dynamic_cast<V::ExpressionAnnotationGenerator*>(record))
        made = document.AddAnnotationExpression(s_point(annotation->x, annotation->y), KRMUIObject());
    else
        return false;
    return true;
}
