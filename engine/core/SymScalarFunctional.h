#pragma once

class SymScalar;

// A visitor carried over an expression graph. It sees the handles that hold the nodes,
// so a visit may replace a sub-expression by assigning to the handle. The nodes do the
// recursion (RValue::Traverse hands each operand handle to Apply); the walk families
// derived from this class decide order, depth and sharing.
class SymScalarFunctional
{
public:
    virtual ~SymScalarFunctional() = default;

    // Whether the walk enters the definition of an intermediate variable.
    virtual bool EntersDefinitions() { return false; }
    // When definitions are entered, whether the variable handle is walked too.
    virtual bool EntersDefinedVariables() { return true; }
    // The walk step for one handle; the base visits without recursing.
    virtual void Apply(SymScalar& handle) { Visit(handle); }
    virtual void Visit(SymScalar& handle) = 0;
};
