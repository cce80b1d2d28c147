// The members of ktDoc that reach the document's variables and functions: the angle range of
// a degree variable, the hand-over of both containers to the engine, and the variables by name.

#include "document/model/ktDoc.h"

#include "document/display/ktDisplayDefaults.h"
#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"

#include <memory>
#include <set>

void ktDoc::SetAngleVariableRange(const SymScalar& value)
{
    if (GetDefaultAngleMode() != 1)
        return;
    SymScalar degrees = RadiansToDegrees(value);
    if (const std::unique_ptr<SymExpressionObject> simplified(degrees.Simplify(SimplifyOptions())); simplified)
        degrees = simplified->AsScalar();
    const RValue* node = degrees.Node();
    if (node && node->TypeCode() == RVType::Variable)
    {
        const std::wstring name = static_cast<const RVVariable*>(node)->Name().AsString();
        // Only a stored variable takes the range: the shared empty one stays as it is.
        if (variables_.GetEntries().count(name) != 0)
        {
            ktVariable& variable = variables_.FindVariable(name);
            variable.minimum = KRReal(0.0);
            variable.maximum = KRReal(360.0);
        }
    }
    variables_.Refresh();
}

void ktDoc::ApplyVariablesToEngine()
{
    VariableArray variables;
    variables_.FillArray(variables);
    FunctionArray functions;
    functions_.FillArray(functions);
    if (engine_)
        engine_->LoadVariables(variables, functions);
    OnVariableValuesChanged();
    Modify(true);
}

ktVariableMap ktDoc::GetVariablesOfExpression(const SymExpression& expression) const
{
    ktVariableMap found;
    const SymScalar* scalar = ScalarIn(expression);
    if (!scalar)
        return found;
    std::set<std::wstring> names;
    GetVariableSetFunctional collect(names);
    SymScalar walked = *scalar;
    collect.Apply(walked);
    ktVariable variable;
    for (const std::wstring& name : names)
        if (variables_.GetVariable(name, variable))
            GetVariableForName(found, name) = variable;
    return found;
}

ktVariable& ktDoc::GetVariableForName(ktVariableMap& variables, const std::wstring& name)
{
    return variables.try_emplace(name).first->second;
}

bool ktDoc::GetVariableByName(const wxString& name, SymScalar& value) const
{
    ktVariable variable;
    if (!variables_.GetVariable(name.ToStdWstring(), variable))
        return false;
    value = variable.value;
    return true;
}
