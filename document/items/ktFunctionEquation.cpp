#include "document/items/ktFunctionEquation.h"

#include "document/items/ktFunction.h"
#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"
#include "engine/simplify/VariableConsolidation.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCurveEquations.h"

#include <wx/intl.h>

namespace
{
bool IsFunctionEquationEdge(const KRGObject& object)
{
    return object && object->type_code() == graph_type::SymFunctionEquation &&
           dynamic_cast<const SymFunctionEquation*>(object.Get());
}

bool IsParametricEquationsEdge(const KRGObject& object)
{
    return object && object->type_code() == graph_type::SymParametricEquations &&
           dynamic_cast<const SymParametricEquations*>(object.Get());
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktFunctionEquationConstraint

ktFunctionEquationConstraint::ktFunctionEquationConstraint(const KRGObject& constraint,
                                                           const std::weak_ptr<ktItem>& parent,
                                                           const ktValue& givenValue, ktEquationForm equationForm)
{
    SetParent(parent, 0);
    SetForm(equationForm);
    ktFunctionEquationConstraint::SetEngineObject(constraint);
    if (givenValue.HasExpression())
        value = givenValue;
}

bool ktFunctionEquationConstraint::StoreEdge(const KRGObject& object)
{
    if (!IsFunctionEquationEdge(object) && !IsParametricEquationsEdge(object))
        return false;
    engineObject = object;
    return true;
}

bool ktFunctionEquationConstraint::SetEngineObject(const KRGObject& object)
{
    if (!StoreEdge(object))
        return false;
    if (const auto* edge = dynamic_cast<const SymFunctionEquation*>(object.Get()))
    {
        value.AssignScalar(edge->GetExpression());
        stale = true;
    }
    return true;
}

std::shared_ptr<ktFunction> ktFunctionEquationConstraint::LockFunction() const
{
    return std::dynamic_pointer_cast<ktFunction>(LockParent(0));
}

void ktFunctionEquationConstraint::DragAttachment(const s_point& point, int index)
{
    const std::shared_ptr<ktFunction> function = LockFunction();
    if (!function)
        return;
    // After a drag of the label itself the function keeps its location, so the label stays
    // where it was dropped; a drag of the second handle leaves the location free to follow
    // the graph again.
    const bool held = index != 0;
    function->anchorFixed = held;
    ktAttachedItem::DragAttachment(point, index);
    function->anchorFixed = !held;
}

void ktFunctionEquationConstraint::GetValue(ktResult& result) const
{
    result = ktResult(value, ktResultStatus::Complete);
}

void ktFunctionEquationConstraint::UpdateResult()
{
    ktResult source;
    GetValue(source);
    // The name is not compared: a constraint's result carries none.
    if (stale || source.status != GetDisplayedResult().status)
    {
        SymExpression shown;
        if (form == ktEquationForm::Implicit)
        {
            const SymExpression v = source.currentValue.GetExpression(0);
            const SymScalar* scalar = ScalarIn(v);
            if (scalar && scalar->ContainsType(RVType::Equal))
            {
                shown = v;
            }
            else
            {
                const SymScalar right = scalar ? *scalar : SymScalar(std::wstring(L"?"), KRReal(0), false);
                const SymScalar left(GetDependentVariableName().ToStdWstring(), KRReal(1), false);
                shown = SymExpression(MakeEquation(left, right));
            }
        }
        Display(source, shown);
    }
    stale = false;
}

int ktFunctionEquationConstraint::GetFunctionKind() const
{
    const std::shared_ptr<ktFunction> function = LockFunction();
    return function ? function->GetFunctionKind() : 4;
}

wxString ktFunctionEquationConstraint::GetValueText() const
{
    ktResult result;
    GetValue(result);
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

wxString ktCartesianFunctionEquationConstraint::GetDependentVariableName() const
{
    return wxGetTranslation("Y");
}

wxString ktPolarFunctionEquationConstraint::GetDependentVariableName() const
{
    return wxGetTranslation("r");
}

// ---------------------------------------------------------------------------------------
// ktParametricFunctionEquationConstraint

ktParametricFunctionEquationConstraint::ktParametricFunctionEquationConstraint(const KRGObject& constraint,
                                                                               const std::weak_ptr<ktItem>& parent,
                                                                               const ktValue& givenValue,
                                                                               ktEquationForm equationForm)
    : ktFunctionEquationConstraint(constraint, parent, givenValue, equationForm)
{
    SetEngineObject(engineObject);
}

bool ktParametricFunctionEquationConstraint::SetEngineObject(const KRGObject& object)
{
    if (!StoreEdge(object))
        return false;
    if (const auto* edge = dynamic_cast<const SymParametricEquations*>(object.Get()))
    {
        value.Assign(SymExpression(SymVector(edge->GetX(), edge->GetY())));
        stale = true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------

SymScalar ConsolidateVariables(SymScalar expression, const SymScalar& variable)
{
    SymScalarLookupMap map;
    map.Insert(variable);
    VariableConsolidationFunctional consolidation(map);
    consolidation.Apply(expression);
    return expression;
}
