#include "engine/simplify/Bezout.h"

#include "engine/algebra/CanonicalPolynomial.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/simplify/IntegerPolynomials.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
SymScalar EvaluatedInBezout(const SymScalar& s)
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
    return EvaluatedInBezout(sum);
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
    : high_(p.Degree() >= q.Degree() ? p : q),
      low_(p.Degree() >= q.Degree() ? q : p),
      n_(p.Degree() > q.Degree() ? p.Degree() : q.Degree())
{
}

const SCoefficientList& BezoutMatrix::Row(int r) const
{
    return Rows()[static_cast<std::size_t>(r)];
}

const std::vector<SCoefficientList>& BezoutMatrix::Rows() const
{
    if (rowsBuilt_)
        return rows_;
    rows_.resize(static_cast<std::size_t>(n_));
    const Polynomial& h = high_;
    const Polynomial& l = low_;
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
    rowsBuilt_ = true;
    return rows_;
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

void BezoutMatrix::CheckSize() const
{
    if (n_ > kMaxBezoutSize)
        throw AlgebraException("a resultant of degree " + std::to_string(n_) + " is above the limit of " +
                               std::to_string(kMaxBezoutSize));
}

SymScalar Polynomial::Resultant(const Polynomial& a, const Polynomial& b)
{
    return BezoutMatrix(a, b).Determinant();
}

SymScalar BezoutMatrix::Determinant() const
{
    CheckSize();
    SymScalar determinant;
    if (n_ > 0 && IntegerRowsDeterminant(determinant))
        return determinant;
    return DeterminantFromExpressionRows();
}

SymScalar BezoutMatrix::DeterminantFromExpressionRows() const
{
    CheckSize();
    SymScalar determinant;
    if (IntegerDeterminant(determinant))
        return determinant;
    if (n_ > kMaxCofactorSize)
        throw AlgebraException("a resultant of degree " + std::to_string(n_) +
                               " with coefficients that are not integer polynomials is above the limit of " +
                               std::to_string(kMaxCofactorSize));
    return ExpandMinor(0, SignRow(n_));
}

namespace
{
[[noreturn]] void ThrowEntryTooLarge()
{
    throw AlgebraException("an entry of the resultant's elimination would have more than " +
                           std::to_string(kMaxExpandedTerms) + " terms");
}

BigInteger OneInBezout()
{
    return BigInteger(std::int32_t{1});
}

bool IsOne(const BigInteger& c)
{
    return c.Compare(std::int16_t{1}) == Order::Equal;
}

// Brings a row with a non-zero entry in column k to row k (an exchange flips `negate`);
// false when the column holds none from row k down: the determinant is 0.
template <class Entry, class IsZero>
bool TakePivot(std::vector<Entry>& m, int n, int k, bool& negate, IsZero isZero)
{
    auto at = [n, &m](int r, int c) -> Entry& { return m[static_cast<std::size_t>(r) * n + c]; };
    int pivot = k;
    while (pivot < n && isZero(at(pivot, k)))
        ++pivot;
    if (pivot == n)
        return false;
    if (pivot != k)
    {
        for (int c = k; c < n; ++c)
            std::swap(at(pivot, c), at(k, c));
        negate = !negate;
    }
    return true;
}

// Bareiss on the n by n integer matrix m (row-major), with the product of the rows' scales:
// the determinant as an evaluated expression in the pair's variables.
SymScalar BareissDeterminant(std::vector<IntegerPolynomial>& m, int n, const IntegerPolynomialPair& integers,
                             const BigInteger& scale)
{
    // After step k every entry below and right of the pivot is a k + 1 by k + 1 minor, so
    // each division by the previous pivot is exact and nothing grows beyond the
    // determinant's own size.
    auto at = [n, &m](int r, int c) -> IntegerPolynomial& { return m[static_cast<std::size_t>(r) * n + c]; };
    const int count = integers.VariableCount();
    IntegerPolynomial previous = IntegerPolynomial::Constant(count, OneInBezout());
    const IntegerPolynomial minusOne = IntegerPolynomial::Constant(count, BigInteger(std::int32_t{-1}));
    bool negate = false;
    for (int k = 0; k + 1 < n; ++k)
    {
        if (!TakePivot(m, n, k, negate, [](const IntegerPolynomial& e) { return e.IsZero(); }))
            return SymScalar(0);
        for (int i = k + 1; i < n; ++i)
        {
            for (int j = k + 1; j < n; ++j)
            {
                CheckAlgebraCancel();
                IntegerPolynomial next = at(k, k) * at(i, j) + minusOne * (at(i, k) * at(k, j));
                if (next.GetTerms().size() > static_cast<std::size_t>(kMaxExpandedTerms))
                    ThrowEntryTooLarge();
                if (k > 0)
                {
                    std::optional<IntegerPolynomial> quotient = next.ExactQuotient(previous);
                    if (!quotient)
                        ThrowEntryTooLarge();
                    next = std::move(*quotient);
                }
                at(i, j) = std::move(next);
            }
        }
        previous = at(k, k);
    }
    SymScalar d = integers.ToExpression(at(n - 1, n - 1));
    if (negate)
        d = -d;
    if (!IsOne(scale))
        d = d / SymScalar(new RVInteger(scale));
    return EvaluatedInBezout(d);
}

// d when the polynomial's factor is 1/d (or 1); false for any other factor.
bool FactorDenominator(const Polynomial& p, BigInteger& d)
{
    d = OneInBezout();
    if (p.Factor().IsOne())
        return true;
    if (!p.Factor().Node())
        return false;
    p.Factor().Node()->DenominatorLcm(d);
    if (d.HasError() || d.IsZero())
        return false;
    return EvaluatedInBezout(p.Factor() * SymScalar(new RVInteger(d))).IsOne();
}
// The same elimination on machine integers: flat arrays of terms, each one packed exponent
// word and one 64-bit coefficient, largest word first. The map of exponent vectors and big
// integers allocates for every term; here the conics' whole elimination fits a few arrays.
// Any overflow (of a coefficient, or of an exponent field past the degree bound) or any
// inexact step gives up, and the big-integer elimination decides as it always did.
class MachineElimination
{
public:
    struct Term
    {
        std::uint64_t exponents;
        std::int64_t coefficient;
    };
    using Terms = std::vector<Term>;

    explicit MachineElimination(int variableCount)
        : count_(variableCount), width_(variableCount == 0 ? 31 : std::min(64 / variableCount, 31))
    {
    }

    std::uint64_t Mask() const { return (std::uint64_t{1} << width_) - 1; }

    // False when a coefficient does not fit or an exponent passes `most`.
    bool From(const IntegerPolynomial& p, std::uint64_t most, Terms& out) const
    {
        out.clear();
        out.reserve(p.GetTerms().size());
        for (const auto& [e, c] : p.GetTerms())
        {
            // Below three limbs: the magnitude stays within 48 bits.
            if (c.HasError() || c.count > 3)
                return false;
            std::int64_t magnitude = 0;
            for (int i = c.count - 1; i >= 0; --i)
                magnitude = (magnitude << 16) | c.limbs[static_cast<std::size_t>(i)];
            std::uint64_t word = 0;
            for (int v = 0; v < count_; ++v)
            {
                if (static_cast<std::uint64_t>(e[v]) > most)
                    return false;
                word |= static_cast<std::uint64_t>(e[v]) << Shift(v);
            }
            out.push_back(Term{word, c.IsNegative() ? -magnitude : magnitude});
        }
        // The map held the largest exponent vector first, which is the largest word too.
        return true;
    }

    // a·b - c·d; false on an overflow.
    bool CrossDifference(const Terms& a, const Terms& b, const Terms& c, const Terms& d, Terms& out)
    {
        scratch_.clear();
        if (!AppendProducts(a, b, 1) || !AppendProducts(c, d, -1))
            return false;
        std::sort(scratch_.begin(), scratch_.end(), [](const Term& x, const Term& y) { return x.exponents > y.exponents; });
        out.clear();
        for (const Term& t : scratch_)
        {
            if (!out.empty() && out.back().exponents == t.exponents)
            {
                if (__builtin_add_overflow(out.back().coefficient, t.coefficient, &out.back().coefficient))
                    return false;
                continue;
            }
            if (!out.empty() && out.back().coefficient == 0)
                out.pop_back();
            out.push_back(t);
        }
        if (!out.empty() && out.back().coefficient == 0)
            out.pop_back();
        return true;
    }

    // a / b when b divides a exactly with a quotient of degrees up to `most` (which keeps
    // every word of the steps within its fields); false otherwise or on an overflow.
    bool ExactQuotient(const Terms& a, const Terms& b, std::uint64_t most, Terms& quotient)
    {
        quotient.clear();
        if (b.empty())
            return false;
        Terms remainder = a;
        Terms next;
        const Term lead = b.front();
        for (std::size_t steps = 0; !remainder.empty(); ++steps)
        {
            if (steps > 200000)
                return false;
            if ((steps & 63) == 0)
                CheckAlgebraCancel();
            const Term top = remainder.front();
            for (int v = 0; v < count_; ++v)
                if (Field(top.exponents, v) < Field(lead.exponents, v) ||
                    Field(top.exponents, v) - Field(lead.exponents, v) > most)
                    return false;
            if (lead.coefficient == -1 && top.coefficient == INT64_MIN)
                return false;
            if (top.coefficient % lead.coefficient != 0)
                return false;
            const Term q{top.exponents - lead.exponents, top.coefficient / lead.coefficient};
            quotient.push_back(q);
            // remainder - q·b, merged: both runs are in order.
            next.clear();
            std::size_t i = 0;
            std::size_t j = 0;
            while (i < remainder.size() || j < b.size())
            {
                Term t;
                if (j == b.size() || (i < remainder.size() && remainder[i].exponents > b[j].exponents + q.exponents))
                    t = remainder[i++];
                else
                {
                    std::int64_t product = 0;
                    if (__builtin_mul_overflow(b[j].coefficient, q.coefficient, &product))
                        return false;
                    t = Term{b[j].exponents + q.exponents, 0};
                    if (__builtin_sub_overflow(std::int64_t{0}, product, &t.coefficient))
                        return false;
                    if (i < remainder.size() && remainder[i].exponents == t.exponents &&
                        __builtin_add_overflow(t.coefficient, remainder[i++].coefficient, &t.coefficient))
                        return false;
                    ++j;
                }
                if (t.coefficient != 0)
                    next.push_back(t);
            }
            remainder.swap(next);
        }
        return true;
    }

    SymScalar ToExpression(const Terms& p, const std::vector<SymScalar>& variables) const
    {
        CanonicalPolynomial built(variables);
        std::vector<int> exponents(static_cast<std::size_t>(count_));
        for (const Term& t : p)
        {
            for (int v = 0; v < count_; ++v)
                exponents[v] = static_cast<int>(Field(t.exponents, v));
            built.Add(exponents.data(), t.coefficient);
        }
        return built.Build();
    }

private:
    int Shift(int v) const { return (count_ - 1 - v) * width_; }
    std::uint64_t Field(std::uint64_t word, int v) const { return (word >> Shift(v)) & Mask(); }

    bool AppendProducts(const Terms& a, const Terms& b, std::int64_t sign)
    {
        for (const Term& s : a)
        {
            CheckAlgebraCancel();
            for (const Term& t : b)
            {
                std::int64_t c = 0;
                if (__builtin_mul_overflow(s.coefficient, t.coefficient, &c) || __builtin_mul_overflow(c, sign, &c))
                    return false;
                scratch_.push_back(Term{s.exponents + t.exponents, c});
            }
        }
        return true;
    }

    int count_;
    int width_;
    Terms scratch_;
};

// Bareiss on machine integers over the integer matrix m; false when it gives up.
bool MachineBareiss(const std::vector<IntegerPolynomial>& m, int n, const IntegerPolynomialPair& integers,
                    SymScalar& determinant)
{
    const int count = integers.VariableCount();
    MachineElimination machine(count);
    // Every entry of the elimination is a minor, whose degree in a variable is at most the
    // sum of the rows' largest degrees; the products before a division reach twice that.
    std::uint64_t bound = 0;
    for (int v = 0; v < count; ++v)
    {
        std::uint64_t sum = 0;
        for (int r = 0; r < n; ++r)
        {
            int largest = 0;
            for (int c = 0; c < n; ++c)
                largest = std::max(largest, m[static_cast<std::size_t>(r) * n + c].Degree(v));
            sum += static_cast<std::uint64_t>(largest);
        }
        bound = std::max(bound, sum);
    }
    if (2 * bound > machine.Mask())
        return false;
    std::vector<MachineElimination::Terms> a(m.size());
    for (std::size_t i = 0; i < m.size(); ++i)
        if (!machine.From(m[i], bound, a[i]))
            return false;
    auto at = [n, &a](int r, int c) -> MachineElimination::Terms& { return a[static_cast<std::size_t>(r) * n + c]; };
    MachineElimination::Terms previous{MachineElimination::Term{0, 1}};
    MachineElimination::Terms product;
    bool negate = false;
    for (int k = 0; k + 1 < n; ++k)
    {
        if (!TakePivot(a, n, k, negate, [](const MachineElimination::Terms& e) { return e.empty(); }))
        {
            determinant = SymScalar(0);
            return true;
        }
        for (int i = k + 1; i < n; ++i)
        {
            for (int j = k + 1; j < n; ++j)
            {
                CheckAlgebraCancel();
                if (!machine.CrossDifference(at(k, k), at(i, j), at(i, k), at(k, j), product) ||
                    product.size() > static_cast<std::size_t>(kMaxExpandedTerms))
                    return false;
                if (k > 0)
                {
                    if (!machine.ExactQuotient(product, previous, bound, at(i, j)))
                        return false;
                }
                else
                    at(i, j).swap(product);
            }
        }
        previous = at(k, k);
    }
    // The canonical building leaves the polynomial as evaluation would: only a negation
    // needs evaluating again.
    const SymScalar d = machine.ToExpression(at(n - 1, n - 1), integers.Variables());
    determinant = negate ? EvaluatedInBezout(-d) : d;
    return true;
}
} // namespace


bool BezoutMatrix::IntegerRowsDeterminant(SymScalar& determinant) const
{
    // The expression rows hold h's and l's lists, whose coefficients are integer
    // polynomials here (the collection in x cleared the denominators into the factors).
    // A Bezout row is 1/g · (H·B - L·A) over those lists, with g the gcd of the factors'
    // denominators; the expression road multiplies it by the least common multiple of its
    // denominators, which leaves (H·B - L·A) / gcd(g, content).
    BigInteger dh;
    BigInteger dl;
    if (!FactorDenominator(high_, dh) || !FactorDenominator(low_, dl))
        return false;
    std::vector<SymScalar> coefficients;
    for (const Polynomial* p : {&high_, &low_})
        for (const PolynomialTerm& term : p->List().Terms())
        {
            if (!term.coefficient.Node())
                return false;
            coefficients.push_back(term.coefficient);
        }
    IntegerPolynomialPair integers;
    std::vector<IntegerPolynomial> converted;
    if (!integers.ConvertEach(coefficients, converted))
        return false;
    const int count = integers.VariableCount();
    const IntegerPolynomial zero(count);
    const IntegerPolynomial minusOne = IntegerPolynomial::Constant(count, BigInteger(std::int32_t{-1}));
    // Coefficients by power, n + 1 of each.
    std::vector<IntegerPolynomial> h(static_cast<std::size_t>(n_) + 1, zero);
    std::vector<IntegerPolynomial> l(static_cast<std::size_t>(n_) + 1, zero);
    std::size_t next = 0;
    for (auto [p, into] : {std::pair{&high_, &h}, std::pair{&low_, &l}})
        for (const PolynomialTerm& term : p->List().Terms())
        {
            if (term.power > n_)
                return false;
            (*into)[term.power] = (*into)[term.power] + converted[next++];
        }
    const int lowDegree = low_.Degree();
    const int delta = n_ - lowDegree;
    std::vector<IntegerPolynomial> m(static_cast<std::size_t>(n_) * n_, zero);
    auto at = [this, &m](int r, int c) -> IntegerPolynomial& { return m[static_cast<std::size_t>(r) * n_ + c]; };
    // The rows of l times x^i.
    for (int i = 0; i < delta; ++i)
        for (int k = 0; k <= lowDegree; ++k)
        {
            if (k + i >= n_ && !l[k].IsZero())
                return false;
            if (k + i < n_)
                at(i, k + i) = l[k];
        }
    // l shifted to degree n.
    std::vector<IntegerPolynomial> s(static_cast<std::size_t>(n_) + 1, zero);
    for (int k = 0; k + delta <= n_; ++k)
        s[k + delta] = l[k];
    const BigInteger g0 = gcd(dh, dl);
    BigInteger scale = OneInBezout();
    for (int j = 0; j < n_ - delta; ++j)
    {
        CheckAlgebraCancel();
        std::vector<IntegerPolynomial> row(static_cast<std::size_t>(2 * n_) + 1, zero);
        for (int u = 0; u <= n_; ++u)
            for (int k = 0; k <= j; ++k)
            {
                const IntegerPolynomial& a = h[n_ + k - j];
                const IntegerPolynomial& b = s[n_ + k - j];
                IntegerPolynomial& entry = row[u + k];
                if (!h[u].IsZero() && !b.IsZero())
                    entry = entry + h[u] * b;
                if (!s[u].IsZero() && !a.IsZero())
                    entry = entry + minusOne * (s[u] * a);
            }
        BigInteger content(std::int32_t{0});
        for (int c = 0; c <= 2 * n_; ++c)
        {
            if (row[c].IsZero())
                continue;
            // The expression road takes an entry only below n and within its term limit.
            if (c >= n_ || row[c].GetTerms().size() > static_cast<std::size_t>(kMaxExpandedTerms))
                return false;
            content = gcd(content, row[c].Content());
        }
        const BigInteger g = content.IsZero() ? g0 : gcd(g0, content);
        for (int c = 0; c < n_; ++c)
            at(delta + j, c) = IsOne(g) ? std::move(row[c]) : row[c].DividedBy(g);
        scale = scale * (g0 / g);
    }
    if (IsOne(scale) && MachineBareiss(m, n_, integers, determinant))
        return true;
    determinant = BareissDeterminant(m, n_, integers, scale);
    return true;
}

bool BezoutMatrix::IntegerDeterminant(SymScalar& determinant) const
{
    if (n_ == 0)
    {
        determinant = SymScalar(1);
        return true;
    }
    const std::vector<SCoefficientList>& rows = Rows();
    // Each row times the least common multiple of its denominators: the determinant is then
    // the integer one over the product of those multiples.
    std::vector<SymScalar> entries(static_cast<std::size_t>(n_) * n_, SymScalar(0));
    BigInteger scale = OneInBezout();
    for (int r = 0; r < n_; ++r)
    {
        CheckAlgebraCancel();
        BigInteger lcm = OneInBezout();
        for (const PolynomialTerm& term : rows[r].List().Terms())
        {
            if (term.power >= n_ || !term.coefficient.Node())
                return false;
            BigInteger denominator = OneInBezout();
            term.coefficient.Node()->DenominatorLcm(denominator);
            if (denominator.HasError() || denominator.IsZero())
                return false;
            lcm = (lcm * denominator) / gcd(lcm, denominator);
        }
        const bool whole = IsOne(lcm);
        for (const PolynomialTerm& term : rows[r].List().Terms())
        {
            SymScalar& entry = entries[static_cast<std::size_t>(r) * n_ + term.power];
            entry = whole ? term.coefficient : (term.coefficient * SymScalar(new RVInteger(lcm))).Expand();
        }
        scale = scale * lcm;
    }
    IntegerPolynomialPair integers;
    std::vector<IntegerPolynomial> m;
    if (!integers.ConvertEach(entries, m))
        return false;
    determinant = BareissDeterminant(m, n_, integers, scale);
    return true;
}

SymScalar BezoutMatrix::ExpandMinor(int depth, const SignRow& signs) const
{
    if (depth == n_)
        return SymScalar(1);
    CheckAlgebraCancel();
    SymScalar d(0);
    for (const PolynomialTerm& term : Rows()[static_cast<std::size_t>(depth)].List().Terms())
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
