#include "engine/core/SubstitutionPass.h"

namespace {

thread_local SubstitutionPass* innermost = nullptr;

} // namespace

SubstitutionPass::SubstitutionPass(const SymScalar& variable, const SymScalar& replacement,
                                   IntermediateVariables intermediates)
    : outer_(innermost), variable_(variable.Node()), replacement_(replacement.Node()), intermediates_(intermediates)
{
    innermost = this;
}

SubstitutionPass::~SubstitutionPass()
{
    innermost = outer_;
}

SubstitutionPass* SubstitutionPass::For(const SymScalar& variable, const SymScalar& replacement,
                                        IntermediateVariables intermediates)
{
    SubstitutionPass* pass = innermost;
    if (!pass || pass->variable_ != variable.Node() || pass->replacement_ != replacement.Node() ||
        pass->intermediates_ != intermediates)
        return nullptr;
    return pass;
}

const SymScalar* SubstitutionPass::Find(const RValue* node) const
{
    const auto found = results_.find(node);
    return found == results_.end() ? nullptr : &found->second;
}

void SubstitutionPass::Record(const RValue* node, const SymScalar& result)
{
    results_.emplace(node, result);
}
