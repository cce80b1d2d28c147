#pragma once

// The function-equation constraints of a function, parametric curve or polar function.

#include "document/items/ktEquation.h"
#include "document/items/ktItemRow.h"

class ktFunctionEquation : public ktEquation
{
public:
    using ktEquation::ktEquation;
    // Nothing until the constraints read their engine edges.
    void GetValue(ktResult& result) const override { result = ktResult(); }
};

class ktFunctionEquationConstraint : public ktOnEngineObject<ktFunctionEquation>
{
public:
    using ktOnEngineObject<ktFunctionEquation>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    bool IsValuedConstraint() const override { return false; }
};

class ktCartesianFunctionEquationConstraint : public ktFunctionEquationConstraint
{
public:
    using ktFunctionEquationConstraint::ktFunctionEquationConstraint;
    KT_ITEM_ROW_MEMBERS
};

class ktParametricFunctionEquationConstraint : public ktFunctionEquationConstraint
{
public:
    using ktFunctionEquationConstraint::ktFunctionEquationConstraint;
    KT_ITEM_ROW_MEMBERS
};

class ktPolarFunctionEquationConstraint : public ktFunctionEquationConstraint
{
public:
    using ktFunctionEquationConstraint::ktFunctionEquationConstraint;
    KT_ITEM_ROW_MEMBERS
};
