#pragma once

// Polynomials in two variables, and elimination of a variable between two polynomials in one
// through the determinant of their Bezout matrix. The symbolic geometry uses the elimination
// to remove a parameter between two equations; the bivariate form re-collects an expression
// term by term in x^i·y^j.

#include "engine/simplify/Polynomial.h"

#include <cstdint>
#include <utility>
#include <vector>

// The index of the monomial x^i·y^j: by total degree, within one total degree by falling
// power of x. (0,0) is 0, (1,0) 1, (0,1) 2, (2,0) 3, (1,1) 4 ...
int MonomialIndex(int i, int j);
// The powers (i, j) of an index.
std::pair<int, int> MonomialPowers(int index);

// Coefficient lists hold powers in 16 bits, which caps the total degree of a monomial here.
inline constexpr int kMaxBivariateDegree = 360;

// An expression collected as a polynomial in x and y; each term's power is a monomial index.
class BivariatePolynomial : public SCoefficientList
{
public:
    // The collection clears the rational denominators that the collection in x finds, so the
    // polynomial is the expression times that common denominator. Throws AlgebraException
    // when a monomial's total degree exceeds kMaxBivariateDegree: its index would not fit.
    BivariatePolynomial(const SymScalar& expression, const SymScalar& x, const SymScalar& y);
    ~BivariatePolynomial() override = default;

    const SymScalar& X() const { return x_; }
    const SymScalar& Y() const { return y_; }

    // The value at x = p, y = q, evaluated.
    SymScalar Evaluate(const SymScalar& p, const SymScalar& q) const;
    SymScalar ToSymScalar() const { return Evaluate(x_, y_); }

private:
    SymScalar x_;
    SymScalar y_;
};

// The cofactor signs of the free columns during the determinant's expansion: 0 for a column
// an outer row has taken, otherwise alternating +1, -1 in column order.
class SignRow
{
public:
    explicit SignRow(int count);

    int Count() const { return static_cast<int>(signs_.size()); }
    int operator[](int c) const { return signs_[c]; }
    int& operator[](int c) { return signs_[c]; }

private:
    std::vector<int> signs_;
};

// Takes column c and re-signs the free columns after it so that they keep alternating.
void RemoveColumn(SignRow& signs, int c);

// The largest matrix the elimination takes: polynomials of degree 64 in the eliminated variable.
inline constexpr int kMaxBezoutSize = 64;
// The largest matrix expanded by cofactors (8! = 40320 products).
inline constexpr int kMaxCofactorSize = 8;

// The square matrix whose rows are coefficient lists (entry (r, c) is row r's term of power
// c); its determinant eliminates the polynomials' variable.
//
// When the polynomials' coefficients are integer polynomials, the determinant builds the
// rows as integer polynomials straight from those coefficients and never makes them
// expressions: turning each entry into an expression and back was most of the elimination.
// The rows as expressions are built only when asked for (Row, the cofactor expansion, the
// general road), once per matrix; a matrix is not shared between threads.
class BezoutMatrix
{
public:
    // n is the larger of the two degrees.
    BezoutMatrix(const Polynomial& p, const Polynomial& q);

    int Size() const { return n_; }
    const SCoefficientList& Row(int r) const;

    // By fraction-free elimination when the entries are integer polynomials (after clearing
    // each row's rational denominators), evaluated; otherwise expanded by cofactors along the
    // rows, not evaluated, up to kMaxCofactorSize rows. Throws AlgebraException past those
    // sizes, or when an entry of the elimination outgrows the algebra's term limit, rather
    // than exhaust memory. Polls the algebra cancel hook.
    SymScalar Determinant() const;
    // The same through the rows as expressions, which the integer rows must always equal.
    SymScalar DeterminantFromExpressionRows() const;
    SymScalar ExpandMinor(int depth, const SignRow& signs) const;

    // The row of the top j + 1 coefficients: H·B - L·A, with A and B those coefficients of H
    // and L as polynomials of degree j. Its powers are below n.
    static SCoefficientList BezoutRow(const Polynomial& h, const Polynomial& l, int j, int n);

private:
    void CheckSize() const;
    const std::vector<SCoefficientList>& Rows() const;
    // Fraction-free elimination on the rows built as integer polynomials from the
    // coefficients; false when a coefficient is not one, and the expression rows decide.
    bool IntegerRowsDeterminant(SymScalar& determinant) const;
    // Fraction-free elimination on the expression rows; false when an entry is not an
    // integer polynomial.
    bool IntegerDeterminant(SymScalar& determinant) const;

    // The polynomial of the higher degree (p when equal) and the other.
    Polynomial high_;
    Polynomial low_;
    int n_ = 0;
    mutable std::vector<SCoefficientList> rows_;
    mutable bool rowsBuilt_ = false;
};
