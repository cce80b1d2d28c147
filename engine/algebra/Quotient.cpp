#include "engine/algebra/Quotient.h"

#include "engine/core/Builders.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/WideString.h"

KRMUIObject QuotientLayout(const SymScalar& numerator, const SymScalar& denominator,
                           const ExpressionOutputOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a quotient (no layout factory registered)");
    return factory.MakeDivide(numerator.NodeToMUI(options), denominator.NodeToMUI(options));
}

std::wstring QuotientMarkup(SymScalar& numerator, SymScalar& denominator, const MathMLOptions* options)
{
    return MathMLApply(XmlEmptyElement(L"divide") + numerator.AsMathMLContent(options) +
                       denominator.AsMathMLContent(options));
}

SymScalar ExpandedQuotient(RValue& node)
{
    SymScalar numerator;
    SymScalar denominator;
    node.SplitFraction(numerator, denominator, false);
    if (numerator.Node())
        numerator = numerator.Node()->Expand();
    if (denominator.Node())
        denominator = denominator.Node()->Expand();
    return numerator / denominator;
}

SymScalar CancelledQuotient(RValue& node)
{
    NestingGuard level;
    SymScalar numerator;
    SymScalar denominator;
    node.SplitFraction(numerator, denominator, false);
    // Cancelling against 1 changes nothing.
    if (numerator.Node() && !denominator.IsOne())
    {
        SymScalar common;
        numerator = numerator.Node()->CancelCommonFactor(denominator, common, 0);
    }
    SymScalar quotient = numerator * pow(denominator, SymScalar(-1));
    return quotient.Node() ? quotient.Node()->EvaluateNode() : quotient;
}
