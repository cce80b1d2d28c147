#pragma once

// The record a substitution pass keeps of what it has rebuilt. An expression graph shares
// sub-graphs among several operands; without the record a pass rebuilds a shared sub-graph
// at every occurrence, and the result holds as many private copies of it as the input had
// references, so that every later pass walks and allocates all of them again.
//
// A pass of several variables at once (VariableReplacements) stands for its set by a
// variable of its own, which it hands to the nodes' Substitute and MarkDependence in place of
// the variable; a plain variable asks Replacing whether the variable it is given is such a
// stand-in and then looks itself up in the set.

#include "engine/core/Substitution.h"
#include "engine/core/SymScalar.h"

#include <unordered_map>

class RValue;
class VariableReplacements;

class SubstitutionPass
{
public:
    // Opens a pass of the variable by the replacement; passes nest (a substitution run
    // while another is under way has a record of its own).
    SubstitutionPass(const SymScalar& variable, const SymScalar& replacement, IntermediateVariables intermediates);
    // Opens a pass of every variable of the set; the set must outlive the pass.
    SubstitutionPass(const VariableReplacements& replacements, IntermediateVariables intermediates);
    ~SubstitutionPass();
    SubstitutionPass(const SubstitutionPass&) = delete;
    SubstitutionPass& operator=(const SubstitutionPass&) = delete;

    // The innermost open pass when it substitutes this variable by this replacement in
    // this way, else null: a node rebuilds itself with other arguments (a bound variable,
    // a definition) in a pass of its own.
    static SubstitutionPass* For(const SymScalar& variable, const SymScalar& replacement,
                                 IntermediateVariables intermediates);
    // The set of the open pass that the variable stands for, or null when it stands for no
    // set (a variable of its own).
    static const VariableReplacements* Replacing(const RValue* variable);
    // The stand-in of a pass of a set (the variable of a single pass).
    const SymScalar& Variable() const { return standIn_; }
    // The result recorded for the node, or null.
    const SymScalar* Find(const RValue* node) const;
    void Record(const RValue* node, const SymScalar& result);
    std::size_t Size() const { return results_.size(); }

private:
    SubstitutionPass* outer_;
    const VariableReplacements* set_ = nullptr;
    SymScalar standIn_;
    const RValue* variable_;
    const RValue* replacement_;
    IntermediateVariables intermediates_;
    // The input graph outlives the pass, so its nodes' addresses stay unique while it lives.
    std::unordered_map<const RValue*, SymScalar> results_;
};
