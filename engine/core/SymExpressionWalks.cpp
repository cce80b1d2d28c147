// The base behaviours of the expression family's walk slots.

#include "engine/core/SymExpression.h"

#include "engine/core/Unfinished.h"

void SymExpressionObject::VarList(OrderedSymScalarList&)
{
    Unfinished("the variable list of this kind of expression");
}

SymExpression SymExpressionObject::SubstituteAsExpression(const SymScalar&, const SymScalar&, IntermediateVariables)
{
    Unfinished("substitution into this kind of expression");
}

SymExpressionObject* SymExpressionObject::ToDegreesCopy()
{
    return Clone();
}

SymExpressionObject* SymExpressionObject::ToRadiansCopy()
{
    return Clone();
}

void SymExpressionObject::ShareWith(const SymScalar&)
{
    Unfinished("structure sharing for this kind of expression");
}
