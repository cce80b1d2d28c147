#pragma once

// One registered node per variable name. The parser makes a new variable node for every
// occurrence of a name, and expressions from different sources name one variable with
// different nodes; consolidation makes them all share the registered node, so that a value
// or a sign assumption given to the variable reaches every expression that uses it.

#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

#include <map>
#include <string>

// The register: name -> variable. A name's first registered variable stays.
class SymScalarLookupMap
{
public:
    SymScalarLookupMap() = default;
    SymScalarLookupMap(const SymScalarLookupMap&) = delete;
    SymScalarLookupMap& operator=(const SymScalarLookupMap&) = delete;
    virtual ~SymScalarLookupMap() = default;

    // Registers the variable under its key (KeyOf) unless the key is present; answers whether
    // it did. A handle without a node is refused.
    bool Insert(const SymScalar& variable);
    // The variable registered under the name and found true, or the integer 0 and found false.
    SymScalar Find(const std::wstring& name, bool& found) const;

    // The key a scalar registers under: a variable's name as the engine spells it (its
    // engine text while nothing is assigned to it); any other node's engine text with 15
    // significant digits.
    //
    // An assigned variable prints as its assigned expression, so keying it by its text would
    // file two different variables that hold equal expressions under one key and merge them;
    // the name keeps them apart.
    static std::wstring KeyOf(const SymScalar& scalar);

private:
    std::map<std::wstring, SymScalar> variables_;
};

// Rewrites an expression against a map, operands first and each intermediate variable's
// definition once: a variable whose name is registered becomes the registered node, a name
// met for the first time is registered with the node met first. The variables that name
// intermediate variables are left out; they are no user variables.
class VariableConsolidationFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    // The map is not owned and must outlive the walk.
    explicit VariableConsolidationFunctional(SymScalarLookupMap& map) : map_(&map) {}
    bool EntersDefinitions() override { return true; }
    bool EntersDefinedVariables() override { return false; }
    // A walk that replaced a node ends by advancing the evaluation counter: values cached
    // before it (a definite integral's, say) were computed over the old, separate nodes.
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    SymScalarLookupMap* map_;
    int depth_ = 0;
    bool replaced_ = false;
};
