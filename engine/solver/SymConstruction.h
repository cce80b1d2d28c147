#pragma once

// The symbolic side of a plan step: the steps that build symbolic values (and the angle
// engine's steps) derive from construction and from this, which hands them the symbolic
// context they make variables and names in. The context is not owned; it outlives every
// plan that refers to it.

class SymbolicContextBase;

class SymConstruction
{
public:
    explicit SymConstruction(SymbolicContextBase* symbolicContext) : context_(symbolicContext) {}
    SymConstruction(const SymConstruction&) = delete;
    SymConstruction& operator=(const SymConstruction&) = delete;
    virtual ~SymConstruction() = default;

    SymbolicContextBase* context() const { return context_; }

private:
    SymbolicContextBase* context_;
};
