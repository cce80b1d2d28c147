#include "document/items/ktEquation.h"

#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktFunctionEquationMeasureAttachment.h"
#include "document/items/ktPointAttachment.h"
#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymLine.h"
#include "engine/simplify/StagedSimplification.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/symgeom/SymEdges.h"

namespace
{
// The variables of the shown equations, value 0.
SymScalar NamedVariable(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(0), false);
}

bool IsEquation(const SymScalar& scalar)
{
    return scalar.ContainsType(RVType::Equal);
}

// name = coordinate, unless the coordinate is an equation already.
SymScalar CoordinateEquation(const wchar_t* name, const SymScalar& coordinate)
{
    return IsEquation(coordinate) ? coordinate : MakeEquation(NamedVariable(name), coordinate);
}

SymExpression ShownEquation(const SymExpression& value, ktEquationForm form)
{
    if (form == ktEquationForm::Parametric)
    {
        const auto* vector = dynamic_cast<const SymVector*>(value.Object());
        if (!vector || (value.Object()->Kind() != SymKind::Vector && value.Object()->Kind() != SymKind::Point))
            return value;
        return SymExpression(SymVector(CoordinateEquation(L"X", vector->GetX()),
                                       CoordinateEquation(L"Y", vector->GetY())));
    }
    if (form == ktEquationForm::Implicit)
    {
        const SymScalar* scalar = ScalarIn(value);
        if (scalar && IsEquation(*scalar))
            return value;
        const SymScalar left = scalar ? *scalar : NamedVariable(L"?");
        return SymExpression(MakeEquation(left, SymScalar(0)));
    }
    return SymExpression();
}
} // namespace

ktEquationTargetKind GetEquationTargetKind(const std::weak_ptr<ktItem>& handle)
{
    const std::shared_ptr<ktItem> item = handle.lock();
    const KRGObject object = item ? item->GetEngineObject() : KRGObject();
    if (!object)
        return ktEquationTargetKind::None;
    const int code = object->type_code();
    if (graph_type::IsCentreThroughCircleCode(code))
        return ktEquationTargetKind::Circle;
    if (graph_type::IsLineHandleCode(code))
        return ktEquationTargetKind::Line;
    if (code == graph_type::gcentral_conic)
        return ktEquationTargetKind::CentralConic;
    if (graph_type::IsSymbolicCurveCode(code))
        return ktEquationTargetKind::Curve;
    return ktEquationTargetKind::None;
}

// ---------------------------------------------------------------------------------------
// ktEquation

ktEquation::ktEquation(const std::weak_ptr<ktItem>& parent, ktEquationForm newForm)
{
    SetParent(parent, 0);
    SetForm(newForm);
}

void ktEquation::SetForm(ktEquationForm newForm)
{
    form = newForm;
    const std::shared_ptr<ktItem> parent = LockParent(0);
    if (dynamic_cast<ktCircle*>(parent.get()) || dynamic_cast<ktConic*>(parent.get()))
        SetBehavior(std::make_shared<ktThreePointAttachment>());
    else
        SetBehavior(std::make_shared<ktPointAttachment>());
}

void ktEquation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktAttachedItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::NumberFormatGroup;
}

SymExpression ktEquation::GetSymbolicResult(int index) const
{
    return ValueExpressionAt(*this, index);
}

void ktEquation::UpdateResult()
{
    ktResult source;
    GetValue(source);
    const bool changed = stale || source.status != displayed.status ||
                         source.name.AsString() != displayed.name.AsString();
    if (changed)
        Display(source, ShownEquation(source.currentValue.GetExpression(0), form));
    stale = false;
}

void ktEquation::Display(const ktResult& source, const SymExpression& shown)
{
    const bool hadExpression = source.firstValue.HasExpression();
    displayed = source;
    displayed.currentValue = ktValue(shown, 0);
    if (!hadExpression)
        displayed.firstValue = ktValue(shown, 0);
}

// ---------------------------------------------------------------------------------------
// ktEquationConstraint

ktEquationConstraint::ktEquationConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& parent,
                                           ktEquationForm newForm, const SymScalar&)
{
    SetParent(parent, 0);
    SetForm(newForm);
    SetEngineObject(constraint);
}

SymScalar ktEquationConstraint::LineEquation(const SymLine& line) const
{
    return displayProperties.GetLineEquationStyle(4) == 1 ? line.ExplicitEquation() : line.ImplicitEquation();
}

bool ktEquationConstraint::SetEngineObject(const KRGObject& object)
{
    if (!object)
        return false;
    switch (object->type_code())
    {
    case graph_type::gline_equation:
    {
        const auto* edge = dynamic_cast<const SymLineEquation*>(object.Get());
        if (!edge)
            return false;
        engineObject = object;
        if (form == ktEquationForm::Implicit)
        {
            value.AssignScalar(LineEquation(edge->GetLine()));
        }
        else
        {
            SymScalar x, y;
            edge->GetLine().PointAtParameter(NamedVariable(L"t"), x, y);
            value.Assign(SymExpression(SymVector(x, y)));
        }
        break;
    }
    case graph_type::gcircle_equation:
    {
        const auto* edge = dynamic_cast<const SymCircleEquation*>(object.Get());
        if (!edge)
            return false;
        engineObject = object;
        if (form == ktEquationForm::Implicit)
        {
            value.AssignScalar(edge->GetEquation().EvaluateIV());
        }
        else
        {
            SymScalar x, y;
            edge->GetCircle().PointAtAngle(NamedVariable(L"\u03B8"), x, y);
            value.Assign(SymExpression(SymVector(x, y)));
        }
        break;
    }
    case graph_type::gellipse_equation:
    {
        const auto* edge = dynamic_cast<const SymEllipseEquation*>(object.Get());
        if (!edge)
            return false;
        engineObject = object;
        // The parametric form of a conic is not given: the previous value stays.
        if (form != ktEquationForm::Implicit)
            return false;
        value.AssignScalar(edge->GetEquation().EvaluateIV());
        break;
    }
    default:
        return false;
    }
    stale = true;
    return true;
}

void ktEquationConstraint::GetValue(ktResult& result) const
{
    result = ktResult(value, ktResultStatus::Complete);
}

wxString ktEquationConstraint::GetValueText() const
{
    if (const auto* edge = dynamic_cast<const SymLineEquation*>(engineObject.Get()))
        return wxString(LineEquation(edge->GetLine()).AsString(15));
    ktResult result;
    GetValue(result);
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

// ---------------------------------------------------------------------------------------
// ktEquationMeasure

ktEquationMeasure::ktEquationMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& parent,
                                     ktEquationForm newForm, ktValueMode mode,
                                     const std::optional<ktValue>& initialValue, int lineEquationStyle)
    : ktMeasurementOf<ktEquation>(arguments, {parent}, mode, initialValue), lastLineEquationStyle(lineEquationStyle)
{
    ktEquation::valueMode = mode;
    SetForm(newForm);
}

bool ktEquationMeasure::SetResultSettings(const ktResultSettings& settings)
{
    GetGenerator().SetSettings(settings);
    stale = true;
    return true;
}

void ktEquationMeasure::GetDisplayResult(ktResult& result, int) const
{
    GetEquationResult(result);
}

void ktEquationMeasure::GetValue(ktResult& result) const
{
    GetGenerator().GetDisplayResult(result, ktMeasurementOf<ktEquation>::valueMode == ktValueMode::Symbolic);
}

void ktEquationMeasure::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem*, bool computeNow)
{
    ExactResult(result, engine, computeNow, ktMeasurementOf<ktEquation>::valueMode);
}

void ktEquationMeasure::GetEquationResult(ktResult& result) const
{
    ktResult source;
    GetValue(source);
    result = GetDisplayedResult();
    result.settings = source.settings;
}

int ktEquationMeasure::GetLineEquationStyle() const
{
    return displayProperties.GetLineEquationStyle(GetDisplayKind());
}

bool ktEquationMeasure::IsPending() const
{
    if (ktMeasurementOf<ktEquation>::valueMode != ktValueMode::Symbolic)
        return false;
    return PendingTest(ktValueMode::Symbolic) || GetLineEquationStyle() != lastLineEquationStyle;
}

void ktEquationMeasure::DeriveEquation(ktValue& value, Corvane* engine, bool symbolic, bool& success)
{
    value = ktValue();
    success = false;
    const std::shared_ptr<ktItem> parent = LockParent(0);
    const KRGObject object = parent ? parent->GetEngineObject() : KRGObject();
    if (!object || !engine)
        return;
    // A facade that cannot give the equation (an ellipse's parametric form, say) is no
    // success: the job must not start on an empty expression, and the next refresh asks again
    // only when the figure changed.
    if (form == ktEquationForm::Parametric)
    {
        SymScalar x, y;
        if (!engine->CurveEquation(object, x, y, symbolic))
            return;
        value = ktValue(SymExpression(SymVector(x, y)), 0);
        success = true;
    }
    else if (form == ktEquationForm::Implicit)
    {
        SymScalar equation;
        if (!engine->ImplicitCurveEquation(object, equation, GetLineEquationStyle(), symbolic))
            return;
        value = ktValue(SymExpression(equation), 0);
        success = true;
    }
}

void ktEquationMeasure::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    DeriveEquation(value, engine, true, success);
}

bool ktEquationMeasure::Evaluate(Corvane* engine)
{
    const bool pending = IsPending();
    if (!engine || !NeedsEvaluation())
        return false;
    stale = true;
    const bool computed = StartOrKeepExpression(engine, pending);
    if (computed && pending && form == ktEquationForm::Implicit)
        lastLineEquationStyle = GetLineEquationStyle();
    UpdateResult();
    return computed;
}

void ktEquationMeasure::RecomputeRealValue(Corvane* engine)
{
    if (ktMeasurementOf<ktEquation>::valueMode != ktValueMode::Real || !engine)
        return;
    stale = true;
    ktValue value;
    bool success = false;
    DeriveEquation(value, engine, false, success);
    if (success && form == ktEquationForm::Implicit)
    {
        ktResultSettings settings;
        GetGenerator().GetSettings(settings, true);
        PerformImplicitizationMorpher morpher(settings.assumptions);
        // The scalar lives in the expression, which must outlive the morph.
        const SymExpression shown = value.GetExpression(0);
        if (const SymScalar* equation = ScalarIn(shown))
        {
            SymScalar implicit;
            morpher.Morph(implicit, *equation);
            value = ktValue(SymExpression(implicit), 0);
        }
    }
    GetGenerator().SetResult(value);
    lastLineEquationStyle = GetLineEquationStyle();
}

// ---------------------------------------------------------------------------------------
// ktFunctionEquationMeasure

ktFunctionEquationMeasure::ktFunctionEquationMeasure(const ktMeasurementArguments& arguments,
                                                     const std::weak_ptr<ktItem>& parent, ktEquationForm newForm,
                                                     ktValueMode mode, const std::optional<ktValue>& initialValue,
                                                     int lineEquationStyle)
    : ktEquationMeasure(arguments, parent, newForm, mode, initialValue, lineEquationStyle)
{
    SetBehavior(std::make_shared<ktFunctionEquationMeasureAttachment>());
}
