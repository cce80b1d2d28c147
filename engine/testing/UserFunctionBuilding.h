#pragma once

// A user function of one argument for tests: the generic function of the name whose body is
// the expression in the parameter, as the engine holds the functions a document defines.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRName.h"

#include <string>

namespace algebra_building
{
inline SymFunction UserFunction(const wchar_t* name, const SymScalar& body, const SymScalar& parameter)
{
    return SymFunction(
        new SymGenericFunction(KRName(std::wstring(name)), SymFunction(new SymFunctionBody(body, parameter)), 1));
}
} // namespace algebra_building
