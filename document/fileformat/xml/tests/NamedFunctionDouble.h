#pragma once

// Stands in for the algebra parser's named-function table, which the MathML content reader
// reaches through a registered hook: "sin" is reserved, every other name is a generic user
// function, and an argument that is not a scalar comes back unchanged. The name "too_large"
// gives a leaf whose evaluation grows too large (it throws AlgebraException).

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRName.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MathMLContentReader.h"
#include "engine/testing/TestNodes.h"

#include <string>

class TooLargeToEvaluate : public testnodes::TestLeaf
{
public:
    TooLargeToEvaluate() : TestLeaf(1.0, L"too_large") {}
    SymScalar EvaluateNode() override { throw AlgebraException("the evaluation grows too large"); }
};

inline SymExpression ApplyNamedFunctionDouble(const std::wstring& name, const SymExpression& argument)
{
    SymScalar* scalar = ScalarIn(argument);
    if (!scalar)
        return argument;
    if (name == L"too_large")
        return SymExpression(SymScalar(new TooLargeToEvaluate));
    if (name == L"sin")
        return SymExpression(SymScalar(new SinRValue(*scalar, false)));
    SymFunction function(new SymGenericFunction(KRName(name), SymFunction(), 0));
    return SymExpression(SymScalar(new FunctionApplication(function, *scalar)));
}

inline void InstallNamedFunctionDouble()
{
    RegisterNamedFunctionApplier(&ApplyNamedFunctionDouble);
}
