#include "document/evaluation/ktTextParsing.h"

#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"
#include "engine/parser/TypedText.h"

#include <cmath>

namespace
{
// The scalar the text stands for, by the item texts' policy; false, the value untouched,
// for a text that fails it.
bool ParseText(const std::wstring& text, bool evaluate, int mode, SymScalar& value)
{
    const TypedText parsed = ParseTypedText(text, TypedTextPolicies::ItemScalar(evaluate, mode != 0));
    if (!parsed.Passed())
        return false;
    value = *ScalarIn(parsed.expression);
    return true;
}

bool IsPlainNumber(RValue& node)
{
    const int type = node.TypeCode();
    return (type == RVType::Integer || type == RVType::Rational || type == RVType::Real) && node.IsNumber();
}
} // namespace

bool ParseScalarText(const std::wstring& text, SymScalar& value, int mode)
{
    return ParseText(text, true, mode, value);
}

bool ParseNumberText(const std::wstring& text, KRReal& value)
{
    SymScalar parsed;
    if (!ParseText(text, true, 1, parsed) || !IsPlainNumber(*parsed.Node()))
        return false;
    const KRReal number = parsed.Node()->NumericValue();
    if (!number.IsFinite())
        return false;
    value = number;
    return true;
}

bool ParseNumericConstant(const std::wstring& text, KRReal& value)
{
    SymScalar parsed;
    if (!ParseText(text, true, 0, parsed))
        return false;
    SymScalarList variables;
    parsed.DeepVarList(variables, true);
    if (!variables.IsEmpty())
        return false;
    const KRReal number = parsed.Node()->NumericValue();
    if (!number.IsFinite())
        return false;
    value = number;
    return true;
}

bool ParseVariableNameText(const std::wstring& text, SymScalar& name)
{
    SymScalar parsed;
    if (!ParseText(text, false, 1, parsed) || parsed.Node()->TypeCode() != RVType::Variable)
        return false;
    name = parsed;
    return true;
}

SymExpression MakePointExpression(const SymExpression& x, const SymExpression& y)
{
    const SymScalar* xs = ScalarIn(x);
    const SymScalar* ys = ScalarIn(y);
    if (!xs || !ys)
        return SymExpression();
    return SymExpression(SymPoint(*xs, *ys));
}

bool SplitPointExpression(const SymExpression& expression, SymScalar& x, SymScalar& y)
{
    const auto* vector = dynamic_cast<const SymVector*>(expression.Object());
    if (!vector || (vector->Kind() != SymKind::Vector && vector->Kind() != SymKind::Point))
        return false;
    x = vector->GetX();
    y = vector->GetY();
    return true;
}
