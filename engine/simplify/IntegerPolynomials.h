#pragma once

// Polynomials with integer coefficients in plain variables, held as sparse terms: the fast
// road of the engine's greatest common divisors and exact quotients. Figures mostly produce
// such polynomials, and working on numbers instead of expression trees spares the
// symbolic-coefficient arithmetic. Anything else (rational or real numbers, functions,
// roots) is not taken, and the callers use the general road.
//
// The greatest common divisor is the heuristic one: the polynomials are evaluated at a large
// integer, the integer gcd of the values is expanded back in that base, and the candidate is
// kept only when it divides both polynomials exactly, so a failure of the heuristic never
// gives a wrong answer, only a fall back.

#include "engine/core/BigInteger.h"
#include "engine/core/SymScalar.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

class IntegerPolynomial
{
public:
    // Exponent vectors ordered with the largest (lexicographically) first: the leading term.
    using Exponents = std::vector<int>;
    using Terms = std::map<Exponents, BigInteger, std::greater<Exponents>>;

    explicit IntegerPolynomial(int variableCount) : count_(variableCount) {}

    int VariableCount() const { return count_; }
    const Terms& GetTerms() const { return terms_; }
    bool IsZero() const { return terms_.empty(); }
    // Adds c·x^e, dropping a term that cancels.
    void AddTerm(const Exponents& e, const BigInteger& c);

    static IntegerPolynomial Constant(int variableCount, const BigInteger& c);
    IntegerPolynomial operator+(const IntegerPolynomial& other) const;
    IntegerPolynomial operator*(const IntegerPolynomial& other) const;
    // This raised to n, its term count bounded by the caller (PowerTermCount).
    IntegerPolynomial Power(int n) const;

    // The gcd of the coefficients, positive; 0 for the zero polynomial.
    BigInteger Content() const;
    // The largest coefficient magnitude.
    BigInteger MaxNorm() const;
    int Degree(int variable) const;
    // The polynomial with the variable set to the value (its exponent becomes 0).
    IntegerPolynomial EvaluatedAt(int variable, const BigInteger& value) const;
    // Every coefficient divided exactly by c.
    IntegerPolynomial DividedBy(const BigInteger& c) const;
    // The quotient when b divides this exactly.
    std::optional<IntegerPolynomial> ExactQuotient(const IntegerPolynomial& b) const;

    // The gcd with a positive leading coefficient; nothing when the heuristic gives up.
    static std::optional<IntegerPolynomial> Gcd(const IntegerPolynomial& a, const IntegerPolynomial& b);

private:
    int count_;
    Terms terms_;
};

// The variables of two expressions and the expressions as integer polynomials in them; the
// conversion fails (false) for anything that is not such a polynomial.
class IntegerPolynomialPair
{
public:
    bool Convert(const SymScalar& a, const SymScalar& b);

    const IntegerPolynomial& First() const { return *first_; }
    const IntegerPolynomial& Second() const { return *second_; }
    // The polynomial as an evaluated expression in the variables.
    SymScalar ToExpression(const IntegerPolynomial& p) const;

    // The expression as an integer polynomial in its own variables.
    bool Convert(const SymScalar& a);
    // The same with rational numbers taken: First() over the positive common denominator.
    bool ConvertScaled(const SymScalar& a, BigInteger& denominator);
    // p / denominator as an evaluated expression, each coefficient reduced.
    SymScalar ToExpression(const IntegerPolynomial& p, const BigInteger& denominator) const;
    // Every expression as an integer polynomial in the variables they hold together.
    bool ConvertEach(const std::vector<SymScalar>& expressions, std::vector<IntegerPolynomial>& polynomials);
    int VariableCount() const { return static_cast<int>(variables_.size()); }
    const std::vector<SymScalar>& Variables() const { return variables_; }

private:
    // Gathers the variables; false at the first node no integer polynomial is made of.
    bool CollectVariables(RValue* node);
    std::optional<IntegerPolynomial> FromExpression(const SymScalar& s) const;
    struct ScaledPolynomial
    {
        IntegerPolynomial polynomial;
        BigInteger denominator;
    };
    std::optional<ScaledPolynomial> FromScaledExpression(const SymScalar& s) const;
    int IndexOf(RValue* variable) const;

    std::vector<SymScalar> variables_;
    std::optional<IntegerPolynomial> first_;
    std::optional<IntegerPolynomial> second_;
};
