#include "engine/core/VariableReplacements.h"

#include "engine/core/KRList.h"
#include "engine/core/SubstitutionPass.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"

#include <optional>

bool VariableReplacements::Add(const SymScalar& variable, const SymScalar& replacement)
{
    RVVariable* plain = RVVariable::From(variable.Node());
    if (!plain || !replacement.Node())
        return false;
    if (Find(plain))
        return true;
    entries_.push_back({variable, replacement});
    return true;
}

const SymScalar* VariableReplacements::Find(const RValue* variable) const
{
    // Sets are small (a few variables per free coordinate): a scan beats hashing names.
    for (const Entry& entry : entries_)
        if (RVVariable::From(entry.variable.Node())->NameEquals(const_cast<RValue*>(variable)))
            return &entry.replacement;
    return nullptr;
}

SymScalar Substituted(const SymScalar& expression, const VariableReplacements& replacements,
                      IntermediateVariables intermediates)
{
    if (!expression.Node())
        return expression;
    SymScalarList one;
    one.Append(expression);
    SubstituteInEach(one, replacements, intermediates);
    return one.CopyAt(0);
}

void SubstituteInEach(SymScalarList& entries, const VariableReplacements& replacements,
                      IntermediateVariables intermediates)
{
    if (replacements.Empty() || entries.Count() == 0)
        return;
    std::vector<SymScalar> inputs;
    for (const SymScalar& entry : entries)
        inputs.push_back(entry);
    // Marks left by an earlier pass would keep dependent sub-graphs from being rewritten.
    {
        ClearDependenciesAndCorrespondinIVFunctional clear;
        for (SymScalar& input : inputs)
            clear.Apply(input);
    }
    std::vector<SymScalar> results;
    results.reserve(inputs.size());
    {
        // One replacement is the single substitution, renaming and all.
        const bool single = replacements.Size() == 1;
        const VariableReplacements::Entry& first = replacements.Entries().front();
        std::optional<SubstitutionPass> pass;
        if (single)
            pass.emplace(first.variable, first.replacement, intermediates);
        else
            pass.emplace(replacements, intermediates);
        const SymScalar with = single ? first.variable : pass->Variable();
        const SymScalar by = single ? first.replacement : pass->Variable();
        for (SymScalar& input : inputs)
            if (RValue* node = input.Node())
                node->MarkDependence(with);
        for (SymScalar& input : inputs)
            results.push_back(input.Node() ? input.Node()->Substitute(with, by, intermediates) : input);
    }
    // Neither this pass's marks nor the intermediate variables' recorded results may reach
    // the next pass, and the input must not keep the rewritten graph alive through them.
    ClearDependenciesAndCorrespondinIVFunctional clear;
    for (SymScalar& result : results)
        clear.Apply(result);
    for (SymScalar& input : inputs)
        clear.Apply(input);
    // An entry that depends on none of the variables keeps its own handle (and cached number).
    SymScalarList rewritten;
    for (std::size_t i = 0; i < results.size(); ++i)
        rewritten.Append(results[i].Node() == inputs[i].Node() ? inputs[i] : results[i]);
    entries = std::move(rewritten);
}
