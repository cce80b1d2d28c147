#pragma once

// The unknown functions of time in which drivers and free coordinates write their equations
// of motion, and the equation form those equations take.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRName.h"
#include "engine/core/SymScalar.h"

namespace mechanics_time {

// One unknown function of time: its application to the time symbol, the derivative's
// application, and the condition F(0) = start.
struct TimeFunction
{
    TimeFunction(const KRName& name, const KRReal& initial, const SymScalar& t)
        : function(new SymGenericFunction(name, initial)),
          value(new FunctionApplication(function, t)),
          derivative(new FunctionApplication(function->Derivative(), t))
    {
    }

    SymScalar InitialCondition(const SymScalar& start) const
    {
        return SymScalar(new EqualRValue(SymScalar(new FunctionApplication(function, SymScalar(0))), start, false, true));
    }

    SymFunction function;
    SymScalar value;
    SymScalar derivative;
};

// Differential equations stay as written: the equation node must not rearrange them.
inline SymScalar DifferentialEquation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(new EqualRValue(left, right, false, false));
}

} // namespace mechanics_time
