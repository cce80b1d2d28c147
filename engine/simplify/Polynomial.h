#pragma once

// Univariate polynomials whose coefficients are expressions: the engine's exact quotient,
// greatest common divisor and content of expressions, and the roots of equations of degree
// one and two. A coefficient may hold other variables, so multivariate work goes one
// variable at a time, each coefficient operation recursing into the next variable.
//
// Powers are held in 16 bits. A power that does not fit (a term x^65537, a shift past
// 65535) throws AlgebraException instead of being cut: a cut power answers a different
// polynomial.
//
// Lists are shared between copies of a polynomial until an operation must change one; every
// operation here that changes terms first takes a private list (MakeUnique), so polynomials
// passed in stay as they were, except where Content and TakeFactor say otherwise.

#include "engine/core/SymScalar.h"

#include <cstdint>
#include <memory>
#include <vector>

class SymScalarList;

inline constexpr int kMaxPolynomialPower = 65535;

struct PolynomialTerm
{
    std::uint16_t power;
    SymScalar coefficient;
    // The coefficient is evaluated and expanded and nothing has changed it since:
    // RemoveZeros passes it over.
    bool normalized = false;
};

// Terms in strictly decreasing order of power, no power twice (AppendTerm alone may break
// this). Terms with a zero coefficient may stay until RemoveZeros.
class CoefficientList
{
public:
    // Adds the coefficient to the term of that power, or inserts a term at its place.
    void AddTerm(const SymScalar& coefficient, int power);
    // Appends without any check.
    void AppendTerm(const SymScalar& coefficient, int power);
    // The integer 0 when empty.
    SymScalar LeadingCoefficient() const;
    // The coefficient of power k; the integer 0 when there is none.
    SymScalar Coefficient(int k) const;
    void ShiftPowers(int a);
    // Divides every power by a > 0 (integer division).
    void DividePowers(int a);
    void MultiplyCoefficients(const SymScalar& s);
    // Every coefficient := PolynomialQuotient(coefficient, s).
    void DivideCoefficients(const SymScalar& s);
    // The gcd of the powers (above 0); a highest power of 0 or 1 is itself the answer; 0 for
    // an empty list.
    int PowerGcd() const;
    // Each coefficient made unique, evaluated and expanded; zero terms removed.
    void RemoveZeros();
    // AddTerm(-c, p) for every term of the other, then RemoveZeros.
    void Subtract(const CoefficientList& other);

    // After a rebuild from the source's terms in the same order: takes over which of them
    // were normalized.
    void KeepNormalizedMarks(const CoefficientList& source);

    int Degree() const { return terms_.empty() ? 0 : terms_.front().power; }
    bool IsEmpty() const { return terms_.empty(); }
    const std::vector<PolynomialTerm>& Terms() const { return terms_; }

private:
    std::vector<PolynomialTerm> terms_;
};

// A handle on a shared coefficient list.
class SCoefficientList
{
public:
    // A new empty list of its own.
    SCoefficientList();
    virtual ~SCoefficientList() = default;
    SCoefficientList(const SCoefficientList&) = default;
    SCoefficientList& operator=(const SCoefficientList&) = default;

    // Replaces the list by a private copy holding the same terms in the same order.
    void MakeUnique();
    CoefficientList& List() { return *list_; }
    const CoefficientList& List() const { return *list_; }

private:
    std::shared_ptr<CoefficientList> list_;
};

// factor * sum of coefficient * variable^power.
class Polynomial : public SCoefficientList
{
public:
    // The zero polynomial, factor 1.
    explicit Polynomial(const SymScalar& variable);
    // The expression expanded and collected in the variable. Rational numeric coefficients
    // are cleared: the terms hold the expression times their common denominator d, and the
    // factor is 1/d. Throws AlgebraException when the expression holds a power of the
    // variable above kMaxPolynomialPower.
    Polynomial(const SymScalar& expression, const SymScalar& variable);
    Polynomial(const Polynomial& other) = default;
    Polynomial& operator=(const Polynomial& other) = default;
    ~Polynomial() override = default;

    const SymScalar& Variable() const { return variable_; }
    const SymScalar& Factor() const { return factor_; }
    int Degree() const { return List().Degree(); }
    bool IsEmpty() const { return List().IsEmpty(); }
    SymScalar LeadingCoefficient() const { return List().LeadingCoefficient(); }

    // The list's coefficient of power k, times the factor (expanded) when that is not 1.
    SymScalar Coefficient(int k) const;
    // The factor; it becomes 1.
    SymScalar TakeFactor();
    // The polynomial's value at x, evaluated.
    SymScalar Evaluate(const SymScalar& x) const;
    SymScalar ToExpression() const;

    // Copies with private lists: the powers shifted by a, divided by a, or shifted so that
    // the lowest becomes 0.
    Polynomial MultiplyByPower(int a) const;
    Polynomial DividePowersCopy(int a) const;
    Polynomial DivideOutLowestPower() const;

    static Polynomial Product(const Polynomial& a, const Polynomial& b);
    static Polynomial Difference(const Polynomial& a, const Polynomial& b);
    // The quotient of a by b; notExact reports a remainder that did not vanish.
    static Polynomial Divide(const Polynomial& a, const Polynomial& b, bool& notExact);
    // The pseudo-quotient of a by b; the pseudo-remainder goes to `remainder`.
    static Polynomial PseudoDivide(const Polynomial& a, const Polynomial& b, Polynomial& remainder);
    // The resultant of a and b in their common variable, as the determinant of their Bezout
    // matrix: exact up to sign, and up to a power of the leading coefficient of the higher
    // one when the degrees differ, which is all that eliminating the variable needs. Defined
    // with the matrix (Bezout.cpp); its limits and cancel polling are the matrix's.
    static SymScalar Resultant(const Polynomial& a, const Polynomial& b);
    // The common factor of the coefficients (the integer 0 for the zero polynomial); this
    // polynomial becomes its primitive part.
    SymScalar Content();
    // The greatest common divisor, leading coefficient not negative. Both arguments are
    // taken by value: their contents and factors are taken off copies.
    static Polynomial Gcd(Polynomial a, Polynomial b);

    // Degree 1 or 2: appends the roots (the + root of a quadratic first) and answers true.
    // Otherwise false and nothing appended.
    bool Roots(SymScalarList& roots) const;
    // As Roots, also for a polynomial in a power x^g of the variable: each root r of the
    // polynomial in x^g gives r^(1/g), followed by its negation when g is even.
    bool Solve(SymScalarList& roots) const;

private:
    SymScalar variable_;
    SymScalar factor_;
};

// Registers the polynomial class as the kernel's PolynomialArithmetic (PolynomialQuotient,
// PolynomialGCD and SymScalar::SplitContent).
void RegisterPolynomials();
