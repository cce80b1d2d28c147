#pragma once

// The walk families of the tree-walking functionals, and the functionals that the
// serialisation and the printing need. A walk skips handles that hold no node.

#include "engine/algebra/RValue.h"
#include "engine/core/SymScalarFunctional.h"

// Operands first, then the node. Enters an intermediate variable's definition (and, when
// asked, its variable handle) after the node's own operands when EntersDefinitions says so.
class RecurseFirstSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    // False skips the handle entirely.
    virtual bool ShouldDescend(SymScalar& handle);
    // Called instead of a second walk of a node already seen (once-only families).
    virtual void AlreadyVisited(SymScalar& handle);

protected:
    void RecurseFirstStep(SymScalar& handle);
};

// Recurse-first, each node once per walk: the walk takes a fresh evaluation stamp when it is
// made and stamps the nodes it enters, so a shared sub-graph is walked once.
class ConservativeRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional
{
public:
    ConservativeRecurseFirstSymScalarFunctional();
    void Apply(SymScalar& handle) override;
};

// A search that stops at the first hit: the node is visited before its operands, and a
// visit that matches sets the found flag. Does not enter intermediate definitions.
class OrSymScalarFunctional : public SymScalarFunctional
{
public:
    void Apply(SymScalar& handle) override;
    bool Found() const { return found_; }

protected:
    bool found_ = false;
};

// Resets the sequence numbers of every node reachable from a scalar, definitions of
// intermediate variables and a function application's function object included.
class ZeroIndexesFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override;
};

// Finds a node of the given type code (outside intermediate definitions).
class ContainsTypeFunctional : public OrSymScalarFunctional
{
public:
    explicit ContainsTypeFunctional(int typeCode) : typeCode_(typeCode) {}
    void Visit(SymScalar& handle) override;

private:
    int typeCode_;
};
