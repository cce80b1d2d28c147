#pragma once

// Several variables replaced in one walk of an expression graph. A walk per variable marks,
// rebuilds and clears every node that depends on any of them once per variable; one walk
// does it once, and a sub-graph shared by several entries of a list is rebuilt once for all
// of them and stays shared.
//
// The replacements are simultaneous: each variable is replaced where it occurs in the input,
// and no replacement is searched for the other variables (x -> y together with y -> x swaps
// them). Where no replacement mentions a variable of the set, that is the same as replacing
// one variable after another. Variables are told apart by name, as a single substitution
// tells them, and only plain variables can be replaced. A delayed derivative, which keeps a
// substitution as a binding, takes one binding per replacement, in the order of the set.

#include "engine/core/Substitution.h"
#include "engine/core/SymScalar.h"

#include <cstddef>
#include <vector>

class RValue;
class SymScalarList;

class VariableReplacements
{
public:
    struct Entry
    {
        SymScalar variable;
        SymScalar replacement;
    };

    // False, and nothing added, when the variable is not a plain variable or either handle
    // has no node; a variable already in the set keeps its first replacement, as it would
    // when the replacements ran one after another.
    bool Add(const SymScalar& variable, const SymScalar& replacement);
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The replacement of the variable of the node's name, or null.
    const SymScalar* Find(const RValue* variable) const;

private:
    std::vector<Entry> entries_;
};

// The expression with every variable of the set replaced.
SymScalar Substituted(const SymScalar& expression, const VariableReplacements& replacements,
                      IntermediateVariables intermediates);
// Every entry of the list rewritten by the replacements, all entries in one pass. Intermediate
// variables that depend on a replaced variable are kept or rewritten as the caller asks.
void SubstituteInEach(SymScalarList& entries, const VariableReplacements& replacements,
                      IntermediateVariables intermediates);
