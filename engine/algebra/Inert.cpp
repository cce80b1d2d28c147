#include "engine/algebra/Inert.h"

#include "engine/core/Syntax.h"

const Spellings& InertRValue::Words() const
{
    static const Spellings words{.engine = L"inert"};
    return words;
}

RValue* InertRValue::Rebuild(const SymScalar& operand)
{
    return new InertRValue(operand, tag_);
}

KRReal InertRValue::ApplyNumeric(const KRReal& x)
{
    return x;
}
