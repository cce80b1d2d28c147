#include "engine/core/SubstitutionPass.h"

#include "engine/core/KRName.h"
#include "engine/core/Variables.h"

namespace {

thread_local SubstitutionPass* innermost = nullptr;

} // namespace

SubstitutionPass::SubstitutionPass(const SymScalar& variable, const SymScalar& replacement,
                                   IntermediateVariables intermediates)
    : outer_(innermost), standIn_(variable), variable_(variable.Node()), replacement_(replacement.Node()),
      intermediates_(intermediates)
{
    innermost = this;
}

// The stand-in's name is never compared: a plain variable asks Replacing before it compares
// names, and so finds the set first. It is the pass's replacement too, so that the nodes'
// Substitute hand the pass its own arguments and shared sub-graphs are recorded.
SubstitutionPass::SubstitutionPass(const VariableReplacements& replacements, IntermediateVariables intermediates)
    : outer_(innermost), set_(&replacements), standIn_(new RVVariable(KRName(L"____REPLACEMENTS"), KRReal(0))),
      variable_(standIn_.Node()), replacement_(standIn_.Node()), intermediates_(intermediates)
{
    innermost = this;
}

const VariableReplacements* SubstitutionPass::Replacing(const RValue* variable)
{
    // A pass of a set may open nested passes of its own (an intermediate definition rewritten,
    // a bound variable), so the stand-in is looked for outwards.
    for (const SubstitutionPass* pass = innermost; pass; pass = pass->outer_)
        if (pass->set_ && pass->variable_ == variable)
            return pass->set_;
    return nullptr;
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
