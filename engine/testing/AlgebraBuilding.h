#pragma once

// Short ways for the algebra's tests to build expressions as nodes, not evaluated (the
// builders would take their short-cuts), and to read them back as engine text.

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <string>
#include <vector>

namespace algebra_building
{
inline SymScalar Var(const wchar_t* name, double value = 0.0)
{
    return SymScalar(std::wstring(name), KRReal(value), false);
}

// A variable whose sign is known.
inline SymScalar SignedVar(const wchar_t* name, KnownSign sign, double value)
{
    SymScalar variable = Var(name, value);
    variable.Node()->SetSignHint(sign);
    return variable;
}

inline SymScalar Real(double value)
{
    return SymScalar(new RVReal(KRReal(value)));
}

inline SymScalar Int(int n)
{
    return SymScalar(n);
}

inline SymScalar Rational(int numerator, int denominator)
{
    return SymScalar(new RVRational(numerator, denominator));
}

inline SymScalar Pow(const SymScalar& base, const SymScalar& exponent)
{
    return SymScalar(new PowerRValue(base, exponent));
}

inline SymScalarList ListOf(const std::vector<SymScalar>& operands)
{
    SymScalarList list;
    for (const SymScalar& operand : operands)
        list.Append(operand);
    return list;
}

inline SymScalar Sum(const std::vector<SymScalar>& terms)
{
    return SymScalar(new SumRValue(ListOf(terms)));
}

inline SymScalar Product(const std::vector<SymScalar>& factors)
{
    return SymScalar(new ProductRValue(ListOf(factors)));
}

inline SymScalar Evaluated(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

inline std::wstring Text(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->AsString(kNumberFormatDefault) : L"<none>";
}

inline std::wstring EvaluatedText(const SymScalar& expression)
{
    return Text(Evaluated(expression));
}
} // namespace algebra_building
