#pragma once

// Reading the equations of motion and initial conditions that drivers and free coordinates
// append: the list's elements, an equation node, and the name of an applied time function;
// and the number of a result.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRList.h"
#include "engine/core/RValueFamilies.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equation_reading {

inline std::vector<SymScalar> Elements(const SymScalarList& list)
{
    std::vector<SymScalar> elements;
    for (const SymScalar& each : list)
        elements.push_back(each);
    return elements;
}

// The operands of an equation-list node, such as the system's equations.
inline std::vector<SymScalar> Operands(const SymScalar& list)
{
    std::vector<SymScalar> operands;
    if (const auto* node = dynamic_cast<const NaryRValue*>(list.Node()))
        for (const SymScalar& each : node->Operands())
            operands.push_back(each);
    return operands;
}

// The expression's number, evaluated afresh.
inline double Number(const SymScalar& s)
{
    SymScalar copy = algebra_building::Evaluated(s);
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

inline const EqualRValue& Equation(const SymScalar& s)
{
    const auto* equation = dynamic_cast<const EqualRValue*>(s.Node());
    EXPECT_NE(equation, nullptr);
    return *equation;
}

inline const FunctionApplication* Application(const SymScalar& s)
{
    return dynamic_cast<const FunctionApplication*>(s.Node());
}

// The name of the applied function; a derivative's ends in "'".
inline std::wstring AppliedName(const SymScalar& s)
{
    const FunctionApplication* application = Application(s);
    return application ? application->Function()->Name().AsString() : L"<not an application>";
}

} // namespace equation_reading
