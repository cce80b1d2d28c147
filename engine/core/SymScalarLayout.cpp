// The formula layout of a scalar expression and of its intermediate definitions.

#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/FormulaLayout.h"

KRMUIObject SymScalar::NodeToMUI(const ExpressionOutputOptions& options) const
{
    return node_ ? node_->ToMUI(options) : KRMUIObject();
}

KRMUIObject SymScalar::ToMUI(const ExpressionOutputOptions& options)
{
    if (!node_)
        return KRMUIObject();
    // The rewrite works on a copy: the expression shown changes, this one does not.
    SymScalar shown = options.degrees ? RadianTrigsToDegreeTrigs() : *this;
    if (options.withDefinitions)
        return shown.ToMUIWithDefinitions(options);
    return shown.NodeToMUI(options);
}

KRMUIObject SymScalar::ToMUIWithDefinitions(const ExpressionOutputOptions& options)
{
    if (!node_)
        return KRMUIObject();
    SymScalarList definitions;
    IntermediateVarList(definitions);
    if (definitions.IsEmpty())
        return NodeToMUI(options);
    MUICellGrid lines(2, 1);
    lines.Set(0, 0, NodeToMUI(options));
    lines.Set(1, 0, definitions.DefinitionsToMUI(options));
    return RequiredMUIFactory("the formula layout of definitions (no layout factory registered)").MakeArray(lines);
}
