// The members of ktDoc that add the algebraic items: differential equations, expressions and
// annotation expressions, function graphs, function-equation constraints, and the equation
// constraints and measures of circles, lines, conics and curves.
//
// Formulas, stored values and modes come from documents and from the user: a value of the
// wrong shape, a kind no branch knows and a target that has no equation are refused before
// any bracket records a step.

#include "document/display/ktDisplayDefaults.h"
#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"

#include <wx/intl.h>

#include <optional>

namespace file_ktDocAddFunctions
{
// The function kinds of the "Add Function" edit and of the function-equation constraints.
constexpr int kCartesian = 0;
constexpr int kPolar = 1;
constexpr int kParametric = 2;

// A mode other than real counts as symbolic: a number read as the kind may carry any value.
ktValueMode ValueModeOf(ktValueMode mode)
{
    return mode == ktValueMode::Real ? ktValueMode::Real : ktValueMode::Symbolic;
}

std::optional<ktValue> StoredValue(const SymExpression* stored)
{
    if (!stored || stored->IsEmpty())
        return std::nullopt;
    return ktValue(*stored, 0);
}

SymScalar NamedVariable(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(0.0), false);
}

// The typed variable spelled as the engine's graphs spell it (x as X, t as T).
SymScalar Respelled(const SymScalar& expression, const wchar_t* typed, const wchar_t* engine)
{
    if (!expression.Node())
        return expression;
    return expression.Substitute(NamedVariable(typed), NamedVariable(engine), IntermediateVariables::Keep);
}

ktMeasurementArguments ArgumentsOf(ktDoc& document, const ktResultSettings* settings)
{
    return ktMeasurementArguments{document.GetResultManager(), document.GetBackgroundHandler(),
                                  settings ? *settings : ktResultSettings()};
}
} // namespace file_ktDocAddFunctions

std::weak_ptr<ktItem> ktDoc::AddDifferentialEquation(const s_point& position, ktValueMode mode,
                                                     const SymExpression* stored, const ktResultSettings* settings,
                                                     bool recompute)
{
    if (!itemSet_)
        return {};
    ktDocEditGuard bracket(this, wxGetTranslation("Add Differential Equation"));
    ktDocResolveConstraints suspension(this);
    InvalidateSymbolicResults();
    auto item = std::make_shared<ktDifferentialEquation>(
        position.x.value, position.y.value, static_cast<std::int32_t>(mode),
        file_ktDocAddFunctions::ArgumentsOf(*this, settings), file_ktDocAddFunctions::StoredValue(stored));
    if (recompute)
        item->MarkForRecompute();
    itemSet_->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddExpression(const s_point& position, const KRMUIObject& formula, ktValueMode mode,
                                           const SymExpression* stored, const ktResultSettings* settings,
                                           int angleMode)
{
    if (!itemSet_)
        return {};
    Corvane* engine = GetEngine();
    const KRGObject placeholder = engine ? engine->AddNullObject() : KRGObject();
    ktDocEditGuard bracket(this, wxGetTranslation("Add Expression"));
    ktDocResolveConstraints suspension(this);
    auto item = std::make_shared<ktExpression>(position.x.value, position.y.value, formula,
                                               file_ktDocAddFunctions::ArgumentsOf(*this, settings),
                                               file_ktDocAddFunctions::ValueModeOf(mode), placeholder,
                                               file_ktDocAddFunctions::StoredValue(stored), angleMode != 0);
    itemSet_->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddAnnotationExpression(const s_point& position, const KRMUIObject& formula)
{
    if (!itemSet_)
        return {};
    Corvane* engine = GetEngine();
    const KRGObject placeholder = engine ? engine->AddNullObject() : KRGObject();
    ktDocEditGuard bracket(this, wxGetTranslation("Add Annotation Expression"));
    ktDocResolveConstraints suspension(this);
    auto item = std::make_shared<ktExpressionAnnotation>(position.x.value, position.y.value, formula, placeholder);
    itemSet_->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddFunction(const SymScalar& first, const SymScalar& second, const SymScalar& third,
                                         int kind, const KRReal& start, const KRReal& end)
{
    using namespace file_ktDocAddFunctions;
    if (!itemSet_ || kind < kCartesian || kind > kParametric)
        return {};
    ktDocEditGuard bracket(this, wxGetTranslation("Add Function"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine)
        return {};
    SymScalar a = first, b = second, c = third;
    for (SymScalar* scalar : {&c, &b, &a})
        if (scalar->Node())
            engine->ConsolidateVariables(*scalar);

    std::shared_ptr<ktFunction> item;
    if (kind == kCartesian)
    {
        // Equal ends (exactly, kinds included) mean a graph without a range of its own.
        const bool unbounded = start == end && start.kind == end.kind;
        const KRGObject curve = unbounded ? engine->AddFunction(b, a) : engine->AddFunction(b, a, start, end);
        if (curve)
            item = std::make_shared<ktCartesianFunction>(curve, start, end);
    }
    else if (kind == kPolar)
    {
        const bool degrees = GetDefaultAngleMode() != 0;
        const KRGObject curve = engine->AddPolarFunction(b, a, start, end, degrees);
        if (curve)
            item = std::make_shared<ktPolarFunction>(curve, start, end);
    }
    else
    {
        const KRGObject curve = engine->AddDraggableParametricCurve(a, b, c, start, end);
        if (curve)
            item = std::make_shared<ktParametricCurve>(curve, start, end);
    }
    if (!item)
        return {};
    itemSet_->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddFunctionEquationConstraint(const std::weak_ptr<ktItem>& function, ktValue& value,
                                                           int kind)
{
    using namespace file_ktDocAddFunctions;
    const std::shared_ptr<ktItem> held = function.lock();
    const auto* functionItem = dynamic_cast<const ktFunction*>(held.get());
    const KRGObject curve = ktEditInputObject(held);
    if (!functionItem || !curve.as_curve() || kind < kCartesian || kind > kParametric || !itemSet_)
        return {};
    const std::optional<SymScalar> scalar = ktEditInputScalar(value);
    const std::optional<SymVector> vector = ktEditInputVector(value);
    if ((kind == kParametric && !vector) || (kind != kParametric && !scalar))
        return {};
    // The engine keeps only the first equation edge of a curve: a second constraint would
    // show an equation the figure does not follow.
    std::weak_ptr<ktItem> existing;
    if (FindConstraintForFunction(function, existing))
    {
        SetItemsHidden(existing, false);
        return existing;
    }
    SymScalar own;
    functionItem->GetParameterVariable(own);

    ktDocConstraintEditGuard bracket(this, wxGetTranslation("Add Function Equation Constraint"));
    Corvane* engine = GetEngine();
    if (!engine)
        return {};
    bool added = false;
    KRGObject edge;
    ktValue given;
    if (kind == kParametric)
    {
        edge = engine->AddParametricEquations(curve, vector->GetX(), vector->GetY(), own, added);
        given = ktValue(SymExpression(SymVector(Respelled(vector->GetX(), L"t", L"T"),
                                                Respelled(vector->GetY(), L"t", L"T"))),
                        0);
    }
    else
    {
        edge = engine->AddFunctionEquation(curve, *scalar, own, added);
        given = kind == kCartesian ? ktValue(SymExpression(Respelled(*scalar, L"x", L"X")), 0)
                                   : ktValue(SymExpression(Respelled(*scalar, L"t", L"T")), 0);
    }
    value = given;
    if (!added || !edge)
        return {};
    std::shared_ptr<ktItem> item;
    if (kind == kCartesian)
        item = std::make_shared<ktCartesianFunctionEquationConstraint>(edge, function, given, ktEquationForm::Implicit);
    else if (kind == kPolar)
        item = std::make_shared<ktPolarFunctionEquationConstraint>(edge, function, given, ktEquationForm::Implicit);
    else
        item = std::make_shared<ktParametricFunctionEquationConstraint>(edge, function, given);
    itemSet_->Add(item);
    Modify(true);
    bracket.SetAddedItem(item);
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddEquationConstraint(const std::weak_ptr<ktItem>& item, ktEquationForm equationForm,
                                                   const ktValue& value)
{
    const std::shared_ptr<ktItem> held = item.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!object || !SelectionAllowsEquationConstraint(ktEditInputKinds({held})))
        return {};
    FindEquivalentEquationVisitor finder(this, object, equationForm);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired() || !itemSet_)
        return found;

    ktDocConstraintEditGuard bracket(this, wxGetTranslation("Add Equation Constraint"));
    // Only the implicit equation constrains a curve.
    if (equationForm != ktEquationForm::Implicit)
        return {};
    const std::optional<SymScalar> equation = ktEditInputScalar(value);
    Corvane* engine = GetEngine();
    if (!equation || !engine)
        return {};
    bool added = false;
    KRGObject edge;
    switch (GetEquationTargetKind(item))
    {
    case ktEquationTargetKind::Circle:
        edge = engine->AddCircleEquation(object, *equation, added);
        break;
    case ktEquationTargetKind::Line:
        edge = engine->AddLineEquation(object, *equation, added, false);
        break;
    case ktEquationTargetKind::CentralConic:
        edge = engine->AddConicEquation(object, *equation, added);
        break;
    default:
        break;
    }
    if (!added || !edge)
        return {};
    auto constraint = std::make_shared<ktEquationConstraint>(edge, item, ktEquationForm::Implicit, *equation);
    itemSet_->Add(constraint);
    Modify(true);
    bracket.SetAddedItem(constraint);
    return constraint;
}

std::weak_ptr<ktItem> ktDoc::AddEquationMeasure(const std::weak_ptr<ktItem>& item, ktEquationForm equationForm,
                                                ktValueMode mode, const SymExpression* stored,
                                                const ktResultSettings* settings, std::int32_t lineEquationStyle,
                                                bool recompute)
{
    using namespace file_ktDocAddFunctions;
    const std::shared_ptr<ktItem> held = item.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!object || !SelectionAllowsEquationMeasure(ktEditInputKinds({held})))
        return {};
    if (equationForm != ktEquationForm::Parametric && equationForm != ktEquationForm::Implicit)
        return {};
    FindEquivalentEquationVisitor finder(this, object, equationForm);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;
    // A target without an equation makes no item: no step either.
    const ktEquationTargetKind target = GetEquationTargetKind(item);
    if (target == ktEquationTargetKind::None || !itemSet_)
        return {};

    ktDocEditGuard bracket(this, wxGetTranslation("Add Equation Measure"));
    ktDocResolveConstraints suspension(this);
    const ktMeasurementArguments arguments = ArgumentsOf(*this, settings);
    std::shared_ptr<ktEquationMeasure> measure;
    if (target == ktEquationTargetKind::Curve)
        measure = std::make_shared<ktFunctionEquationMeasure>(arguments, item, equationForm, ValueModeOf(mode),
                                                              StoredValue(stored), lineEquationStyle);
    else
        measure = std::make_shared<ktEquationMeasure>(arguments, item, equationForm, ValueModeOf(mode),
                                                      StoredValue(stored), lineEquationStyle);
    if (recompute)
        measure->MarkForRecompute();
    itemSet_->Add(measure);
    Modify(true);
    bracket.unchanged = 0;
    return measure;
}
