#include "engine/simplify/Bezout.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"

#include <string>

namespace
{
SymScalar Evaluated(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

// x^k, or x itself for k = 1.
SymScalar PowerOf(const SymScalar& x, int k)
{
    return k == 1 ? x : pow(x, SymScalar(k));
}
} // namespace

int MonomialIndex(int i, int j)
{
    const int s = i + j;
    return j + s * (s + 1) / 2;
}

std::pair<int, int> MonomialPowers(int index)
{
    // T is the largest triangular number not above the index, next the one after it.
    int step = 1;
    int t = 0;
    while (t + step <= index)
    {
        t += step;
        ++step;
    }
    const int next = t + step;
    return {next - index - 1, index - t};
}

BivariatePolynomial::BivariatePolynomial(const SymScalar& expression, const SymScalar& x, const SymScalar& y)
    : x_(x), y_(y)
{
    const Polynomial inX(expression, x);
    for (const PolynomialTerm& termX : inX.List().Terms())
    {
        const Polynomial inY(termX.coefficient, y);
        for (const PolynomialTerm& termY : inY.List().Terms())
        {
            const int degree = static_cast<int>(termX.power) + termY.power;
            if (degree > kMaxBivariateDegree)
            {
                throw AlgebraException("a monomial of total degree " + std::to_string(degree) +
                                       " does not fit a polynomial in two variables");
            }
            List().AddTerm(termY.coefficient, MonomialIndex(termX.power, termY.power));
        }
    }
}

SymScalar BivariatePolynomial::Evaluate(const SymScalar& p, const SymScalar& q) const
{
    SymScalar sum(0);
    for (const PolynomialTerm& term : List().Terms())
    {
        const auto [i, j] = MonomialPowers(term.power);
        SymScalar e = term.coefficient;
        if (i > 0)
            e = e * PowerOf(p, i);
        if (j > 0)
            e = e * PowerOf(q, j);
        sum = sum + e;
    }
    return Evaluated(sum);
}

SignRow::SignRow(int count) : signs_(count > 0 ? count : 0)
{
    for (int c = 0; c < Count(); ++c)
        signs_[c] = c % 2 == 0 ? 1 : -1;
}

void RemoveColumn(SignRow& signs, int c)
{
    int a = 1;
    for (int k = 0; k < c; ++k)
    {
        if (signs[k] != 0)
            a = -signs[k];
    }
    signs[c] = 0;
    for (int k = c + 1; k < signs.Count(); ++k)
    {
        if (signs[k] != 0)
        {
            signs[k] = a;
            a = -a;
        }
    }
}

BezoutMatrix::BezoutMatrix(const Polynomial& p, const Polynomial& q)
    : n_(p.Degree() > q.Degree() ? p.Degree() : q.Degree())
{
    rows_.resize(static_cast<std::size_t>(n_));
    const bool pIsHigher = p.Degree() >= q.Degree();
    const Polynomial& h = pIsHigher ? p : q;
    const Polynomial& l = pIsHigher ? q : p;
    const int lowDegree = l.Degree();
    const int delta = n_ - lowDegree;
    int i = 0;
    if (delta != 0)
    {
        rows_[0] = l;
        for (i = 1; i < n_ - lowDegree; ++i)
            rows_[i] = l.MultiplyByPower(i);
        i = n_ - lowDegree;
    }
    const Polynomial shifted = delta == 0 ? l : l.MultiplyByPower(delta);
    for (int j = 0; j < n_ - i; ++j)
        rows_[i + j] = BezoutRow(h, shifted, j, n_);
}

SCoefficientList BezoutMatrix::BezoutRow(const Polynomial& h, const Polynomial& l, int j, int n)
{
    Polynomial a(h.Variable());
    Polynomial b(h.Variable());
    for (int k = 0; k <= j; ++k)
    {
        a.List().AddTerm(h.Coefficient(n + k - j), k);
        b.List().AddTerm(l.Coefficient(n + k - j), k);
    }
    Polynomial row = Polynomial::Difference(Polynomial::Product(h, b), Polynomial::Product(l, a));
    row.MakeUnique();
    row.List().RemoveZeros();
    // Only the list is kept: the row's factor is dropped, as the matrix's rows hold lists.
    return row;
}

SymScalar BezoutMatrix::Determinant() const
{
    return ExpandMinor(0, SignRow(n_));
}

SymScalar BezoutMatrix::ExpandMinor(int depth, const SignRow& signs) const
{
    if (depth == n_)
        return SymScalar(1);
    CheckAlgebraCancel();
    SymScalar d(0);
    for (const PolynomialTerm& term : rows_[depth].List().Terms())
    {
        const int c = term.power;
        if (c >= signs.Count() || signs[c] == 0)
            continue;
        SignRow minor = signs;
        RemoveColumn(minor, c);
        d = d + (SymScalar(signs[c]) * term.coefficient) * ExpandMinor(depth + 1, minor);
    }
    return d;
}
