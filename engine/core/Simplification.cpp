#include "engine/core/Simplification.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Unfinished.h"

SymScalar FullSimplification::FullStage(const SymScalar& expression, int, bool)
{
    return Simplified(expression);
}

SymScalar FullSimplification::PartialStage(const SymScalar& expression, int, int, int, bool)
{
    return Simplified(expression);
}

SymExpressionObject* SymExpressionObject::Simplify(const SimplifyOptions&)
{
    return Clone();
}

SymExpressionObject* SymScalar::Simplify(const SimplifyOptions& options)
{
    SymScalar copy = *this;
    if (options.numericForm && options.mode != 1)
        return new SymScalar(copy);
    FullSimplification* simplification = Registration<FullSimplification>::Get();
    if (!simplification)
        Unfinished("simplification (no staged simplifier registered)");
    const bool assumptions = options.flags != 0;
    if (options.numericForm)
        return new SymScalar(simplification->Simplified(copy.Approximate(options.formCode)));
    if (options.full)
        return new SymScalar(simplification->FullStage(copy, options.mode, assumptions));
    return new SymScalar(
        simplification->PartialStage(copy, options.mode, options.smallSize, options.maxCost, assumptions));
}

SymExpression SymExpression::Simplify(const SimplifyOptions& options) const
{
    SymExpression result;
    if (!object_)
        return result;
    try
    {
        result.Adopt(object_->Simplify(options));
    }
    catch (const AlgebraException&)
    {
        result = *this;
    }
    return result;
}

SymExpression SymExpression::Refine(int complexity, int complexityLimit, int flags, int approximationOrder,
                                    int pass) const
{
    SimplifyOptions options;
    options.smallSize = complexity;
    options.maxCost = complexityLimit;
    options.full = (flags & 0xff) != 0;
    options.flags = (flags >> 8) & 0xff;
    options.numericForm = (flags >> 16) & 0xff;
    options.formCode = static_cast<std::int16_t>(approximationOrder);
    options.mode = pass;
    return Simplify(options);
}
