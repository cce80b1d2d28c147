#pragma once

// What the construction steps read of a symbolic line-equation constraint: the line its
// equation stands for, in the figure's symbolic values. The symbolic constraint object is its
// own holder, so a step reaches this part by a checked cast of the constraint.

#include "engine/geometry/SymLine.h"

class SymLineEquationBase
{
public:
    virtual SymLine GetLine() const = 0;

protected:
    // Copyable, so that a class implementing it keeps its own copy rules.
    SymLineEquationBase() = default;
    SymLineEquationBase(const SymLineEquationBase&) = default;
    SymLineEquationBase& operator=(const SymLineEquationBase&) = default;
    virtual ~SymLineEquationBase() = default;
};
