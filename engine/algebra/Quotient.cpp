#include "engine/algebra/Quotient.h"

#include "engine/core/SymScalar.h"
#include "engine/core/WideString.h"

KRMUIObject QuotientLayout(const SymScalar& numerator, const SymScalar& denominator, const LayoutOptions& options)
{
    MUIFactory& factory = RequiredMUIFactory("the formula layout of a quotient (no layout factory registered)");
    return factory.MakeDivide(numerator.NodeToMUI(options), denominator.NodeToMUI(options));
}

std::wstring QuotientMarkup(SymScalar& numerator, SymScalar& denominator, const MathMLOptions* options)
{
    return MathMLApply(XmlEmptyElement(L"divide") + numerator.AsMathMLContent(options) +
                       denominator.AsMathMLContent(options));
}
