// The members of SymScalar that make or evaluate variables.

#include "engine/core/SymScalar.h"

#include "engine/core/NodeOf.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/core/KRName.h"

#include <vector>

namespace
{
// A numeric evaluation at a point may run inside the refresh of another expression (a
// numeric integral samples its integrand this way). It stores its values straight into
// the variable nodes, and those nodes may be shared with the expression whose refresh is
// in progress. So each evaluation puts back what it changed in a node (the cached value,
// its stamp and the refresh-from-own-value flag) and ends its pass by advancing the
// counter once more: nothing stamped during the probe then passes for a value of the
// outer pass, and the outer pass sees its own values again.
class ProbePass
{
public:
    ProbePass() : stamp_(AdvanceEvaluationCounter()) {}

    ProbePass(const ProbePass&) = delete;
    ProbePass& operator=(const ProbePass&) = delete;

    // Put back in reverse order, so a node stored twice ends with its first saved state.
    ~ProbePass()
    {
        for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved)
        {
            saved->node->SetCachedValue(saved->cachedValue);
            saved->node->SetStamp(saved->stamp);
            if (RVVariable* variable = RVVariable::From(saved->node))
                variable->SetUseOwnValue(saved->usesOwnValue);
        }
        AdvanceEvaluationCounter();
    }

    // Stores the value as the node's fresh cached value for this pass. A variable keeps it
    // when something refreshes it during the pass.
    void Store(RValue* node, const KRReal& value)
    {
        RVVariable* variable = RVVariable::From(node);
        saved_.push_back({node, node->CachedValue(), node->Stamp(), variable && variable->UsesOwnValue()});
        node->SetCachedValue(value);
        node->SetStamp(stamp_);
        if (variable)
            variable->SetUseOwnValue(false);
    }

private:
    struct Saved
    {
        RValue* node;
        KRReal cachedValue;
        EvaluationStamp stamp;
        bool usesOwnValue;
    };

    EvaluationStamp stamp_;
    std::vector<Saved> saved_;
};
}

SymScalar::SymScalar(const KRName& name, const KRReal& value, bool flag)
    : node_(new RVVariable(name, value, flag)), cachedValue_(value)
{
}

SymScalar::SymScalar(const std::wstring& name, const KRReal& value, bool flag)
    : SymScalar(KRName(name), value, flag)
{
}

KRReal SymScalar::ValueAt(const SymScalar& variable, const KRReal& x)
{
    RValue* variableNode = variable.Node();
    if (!node_ || !IsKind(variableNode, RVType::Variable))
        return KRReal(0);
    // The handles may be operands of the nodes being refreshed; hold both nodes.
    SymScalar keepVariable = variable;
    SymScalar keepThis = *this;
    ProbePass pass;
    pass.Store(variableNode, x);
    node_->RefreshIfStale();
    return node_->CachedValue();
}

KRReal SymScalar::ValueAtMany(const SymScalar* variables, const KRReal* values, int count)
{
    if (!node_)
        return KRReal(0);
    // A missing array stores nothing, as a count of 0 does.
    const int stored = variables && values && count > 0 ? count : 0;
    SymScalar keepThis = *this;
    std::vector<SymScalar> keepVariables(variables, variables + stored);
    ProbePass pass;
    for (const SymScalar& variable : keepVariables)
    {
        if (variable.Node())
            pass.Store(variable.Node(), values[&variable - keepVariables.data()]);
    }
    node_->RefreshIfStale();
    return node_->CachedValue();
}

void SymScalar::SetRange(const KRReal& lower, const KRReal& upper)
{
    // The plain variable class only: a string-dimension variable takes no range.
    RVVariable* variable = RVVariable::From(node_.Get());
    if (variable && IsKind(variable, RVType::Variable))
        variable->SetRange(lower, upper);
}
