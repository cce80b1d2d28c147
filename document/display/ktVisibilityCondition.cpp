#include "document/display/ktVisibilityCondition.h"

#include "engine/algebra/Conditionals.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/AlgebraParser.h"

bool MakeVisibilityExpression(const std::wstring& condition, SymScalar& expression)
{
    AlgebraParser parser(true);
    const SymExpression parsed = parser.Parse(condition, false);
    if (parser.ErrorCode() != 0 || parsed.IsEmpty())
        return false;
    const SymScalar* relation = ScalarIn(parsed);
    if (!relation || !relation->Node() || !relation->Node()->IsBoolean())
        return false;
    auto* piecewise = new PiecewiseRValue();
    SymScalar held(piecewise);
    piecewise->AppendOperand(SymScalar(new PieceRValue(SymScalar(1), *relation)));
    piecewise->AppendOperand(SymScalar(new OtherwiseRValue(SymScalar(0))));
    // A handle made now caches the value of the whole expression, operands included.
    expression = SymScalar(piecewise);
    return true;
}
