#pragma once

// Two scalar expressions seen as polynomials in a variable they share: the variable to work
// in, the exact quotient and the greatest common divisor. The coefficient arithmetic is the
// polynomial class's, which stands above the kernel (engine/simplify); the engine registers
// it at start-up (StartEngine).
//
// A power of a variable above 65535 cannot be held as a polynomial power: the operations
// that would need one throw AlgebraException rather than answer for a different polynomial.

#include "engine/core/SymScalar.h"

class PolynomialArithmetic
{
public:
    virtual ~PolynomialArithmetic() = default;
    // a divided by b as polynomials in the variable; notExact is set when a remainder of
    // lower degree was left (the quotient is still answered).
    virtual SymScalar Quotient(const SymScalar& a, const SymScalar& b, const SymScalar& variable,
                               bool& notExact) = 0;
    // The greatest common divisor of a and b as polynomials in the variable.
    virtual SymScalar Gcd(const SymScalar& a, const SymScalar& b, const SymScalar& variable) = 0;
    // The content of the expression in the variable; the expression becomes the primitive
    // part.
    virtual SymScalar SplitContent(SymScalar& expression, const SymScalar& variable) = 0;
    // A faster road for SymScalar::Expand: false when it does not take the expression (the
    // general walk then expands it); otherwise the expanded, evaluated expression.
    virtual bool ExpandQuickly(const SymScalar& expression, SymScalar& expanded)
    {
        (void)expression;
        (void)expanded;
        return false;
    }
};

// Registers the process-wide implementation (null unregisters); the caller keeps it alive.
void RegisterPolynomialArithmetic(PolynomialArithmetic* arithmetic);
// The registered implementation; stops the program while none is.
PolynomialArithmetic& RequiredPolynomialArithmetic();

// The first polynomial variable, in canonical order, that a and b share; an error leaf when
// they share none.
SymScalar FirstCommonPolyVariable(const SymScalar& a, const SymScalar& b);
// The shared polynomial variable of smallest total degree in a and b (the earlier in
// canonical order on a tie); an error leaf when they share none.
SymScalar BestCommonVariable(const SymScalar& a, const SymScalar& b);
// The quotient of a by b as polynomials, expanded when the division was exact. A number b
// gives the evaluated a / b, and so does a b that shares no polynomial variable with a.
SymScalar PolynomialQuotient(const SymScalar& a, const SymScalar& b);
// The greatest common divisor of a and b as polynomials; the integer 1 when either holds an
// indeterminate or they share no polynomial variable.
SymScalar PolynomialGCD(const SymScalar& a, const SymScalar& b);
// The degree of the expression in x through its polynomial structure, without the 16-bit cut
// of RValue::DegreeIn (saturates at INT32_MAX).
std::int64_t PolynomialDegree(const SymScalar& expression, const SymScalar& x);
