#include "document/display/ktVisibilityCondition.h"

#include "engine/algebra/Conditionals.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/TypedText.h"

bool MakeVisibilityExpression(const std::wstring& condition, SymScalar& expression)
{
    const TypedText parsed = ParseTypedText(condition, TypedTextPolicies::VisibilityCondition());
    if (!parsed.Passed())
        return false;
    const SymScalar* relation = ScalarIn(parsed.expression);
    auto* piecewise = new PiecewiseRValue();
    SymScalar held(piecewise);
    piecewise->AppendOperand(SymScalar(new PieceRValue(SymScalar(1), *relation)));
    piecewise->AppendOperand(SymScalar(new OtherwiseRValue(SymScalar(0))));
    // A handle made now caches the value of the whole expression, operands included.
    expression = SymScalar(piecewise);
    return true;
}
