#include "document/model/ktVariable.h"

#include "document/model/ktDoc.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/Substitution.h"
#include "engine/facade/Corvane.h"

bool IsPositiveNumber(const KRReal& x)
{
    return x.kind == KRReal::PlusInfinity || (x.kind == KRReal::Finite && x.value > 0.0);
}

SymScalar FunctionParameter()
{
    return SymScalar(std::wstring(L"X"), KRReal(0.0), false);
}

// ---------------------------------------------------------------------------------------
// ktBaseVariable

ktBaseVariable::ktBaseVariable(const KRName& variableName, const SymScalar& variableValue)
    : value(variableValue), name(variableName)
{
}

ktBaseVariable::ktBaseVariable(const ktVariable& variable) : ktBaseVariable(static_cast<const ktBaseVariable&>(variable))
{
}

wxString ktBaseVariable::GetValueText() const
{
    return wxString(value.CachedValue().AsString(displayProperties.GetNumberFormat(DisplayKind::Math)));
}

// ---------------------------------------------------------------------------------------
// ktVariable

ktVariable::ktVariable() : ktVariable(KRName(), SymScalar(), false) {}

ktVariable::ktVariable(const KRName& variableName, const SymScalar& variableValue, bool isLocked)
    : ktBaseVariable(variableName, variableValue), locked(isLocked)
{
    const KRReal x = value.CachedValue();
    if (IsPositiveNumber(x))
    {
        maximum = KRReal(2.0) * x;
    }
    else if (x.IsNegative())
    {
        minimum = KRReal(2.0) * x;
        maximum = KRReal(0.0);
    }
}

wxString ktVariable::NumberText(const KRReal& number) const
{
    return wxString(number.AsString(displayProperties.GetNumberFormat(DisplayKind::Math)));
}

wxString ktVariable::GetMinimumText() const
{
    return NumberText(minimum);
}

wxString ktVariable::GetMaximumText() const
{
    return NumberText(maximum);
}

wxString ktVariable::GetLockedText() const
{
    return locked ? wxString("+") : wxString("-");
}

KRReal ktVariable::GetAnimationRate() const
{
    if (animationDuration <= 0)
        return KRReal(0.0);
    return (maximum - minimum) * KRReal(static_cast<double>(animationDuration) * 1000.0).Reciprocal();
}

// ---------------------------------------------------------------------------------------
// ktFunctionVariable

ktFunctionVariable::ktFunctionVariable() : ktBaseVariable(KRName(), SymScalar()) {}

ktFunctionVariable::ktFunctionVariable(const KRName& functionName, const SymScalar& application)
    : ktBaseVariable(functionName, application)
{
}

wxString ktFunctionVariable::GetValueText() const
{
    const FunctionApplication* application = FunctionApplication::From(value.Node());
    if (!application || !application->Function())
        return wxString();
    SymFunction function = application->Function();
    // A named function stays an application of itself: its definition gives the values.
    if (SymFunction definition = function->Definition())
        function = definition;
    return wxString(function->ApplySymbolic(FunctionParameter()).AsString(15));
}

void ktFunctionVariable::SetDefinition(const SymExpression& expression, ktDoc* document)
{
    const SymScalar* scalar = ScalarIn(expression);
    if (!scalar)
        return;
    if (FunctionApplication::From(scalar->Node()))
    {
        value = *scalar;
        return;
    }
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine)
        return;
    const SymScalar parameter = FunctionParameter();
    SymScalar body = scalar->Substitute(SymScalar(std::wstring(L"x"), KRReal(0.0), false), parameter,
                                        IntermediateVariables::Keep);
    engine->ConsolidateVariables(body);
    const SymFunction function(
        new SymGenericFunction(name, SymFunction(new SymFunctionBody(body, parameter)), 1));
    value = SymScalar(new FunctionApplication(function, parameter));
}
