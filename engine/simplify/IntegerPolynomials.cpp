#include "engine/simplify/IntegerPolynomials.h"

#include "engine/algebra/CanonicalPolynomial.h"

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/SparsePolynomial.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigRational.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NodeOf.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// Beyond these the fast road gives way to the general one rather than grow without bound.
constexpr std::size_t kMaxTermsInIntegerPolynomials = 20000;
// Exponents stay within one limb, as the general road's; the term count bounds the rest.
constexpr int kMaxExponentInIntegerPolynomials = 65535;
constexpr int kMaxEvaluationBits = 20000;
constexpr int kHeuristicTries = 6;
constexpr int kMaxDivisionSteps = 200000;

const BigInteger& Zero()
{
    static const BigInteger zero(std::int32_t{0});
    return zero;
}

BigInteger Negated(const BigInteger& c)
{
    return Zero() - c;
}

BigInteger Magnitude(const BigInteger& c)
{
    return c.IsNegative() ? Negated(c) : c;
}

bool IsLess(const BigInteger& a, const BigInteger& b)
{
    return a.Compare(b) == Order::Before;
}

// The remainder of c by m in (-m/2, m/2].
BigInteger SymmetricRemainder(const BigInteger& c, const BigInteger& m)
{
    BigInteger r;
    c.DivMod(m, r);
    const BigInteger twice = r + r;
    if (m.Compare(twice) == Order::Before)
        r -= m;
    else if (!IsLess(Negated(m), twice))
        r += m;
    return r;
}

int BitLength(const BigInteger& c)
{
    return 16 * c.count;
}

void MakeLeadingPositive(IntegerPolynomial& p);
} // namespace

void IntegerPolynomial::AddTerm(const Exponents& e, const BigInteger& c)
{
    if (c.IsZero())
        return;
    auto [at, inserted] = terms_.try_emplace(e, c);
    if (inserted)
        return;
    at->second += c;
    if (at->second.IsZero())
        terms_.erase(at);
}

IntegerPolynomial IntegerPolynomial::Constant(int variableCount, const BigInteger& c)
{
    IntegerPolynomial p(variableCount);
    p.AddTerm(Exponents(static_cast<std::size_t>(variableCount), 0), c);
    return p;
}

IntegerPolynomial IntegerPolynomial::operator+(const IntegerPolynomial& other) const
{
    IntegerPolynomial sum = *this;
    for (const auto& [e, c] : other.terms_)
        sum.AddTerm(e, c);
    return sum;
}

IntegerPolynomial IntegerPolynomial::operator*(const IntegerPolynomial& other) const
{
    IntegerPolynomial product(count_);
    Exponents e(static_cast<std::size_t>(count_));
    for (const auto& [ea, ca] : terms_)
    {
        CheckAlgebraCancel();
        for (const auto& [eb, cb] : other.terms_)
        {
            for (int i = 0; i < count_; ++i)
                e[i] = ea[i] + eb[i];
            product.AddTerm(e, ca * cb);
        }
    }
    return product;
}

IntegerPolynomial IntegerPolynomial::Power(int n) const
{
    if (n == 0 || IsZero())
        return Constant(count_, BigInteger(std::int32_t{n == 0 ? 1 : 0}));
    if (terms_.size() == 1)
    {
        // One term stays one term. The binomial form below would still build every C(n, j)
        // against an empty rest: n products of numbers of up to n bits, seconds at n = 65535.
        const auto& [ea, ca] = *terms_.begin();
        BigInteger coefficient(std::int32_t{1});
        BigInteger square = ca;
        for (int left = n; left > 0; left >>= 1)
        {
            CheckAlgebraCancel();
            if (left & 1)
                coefficient = coefficient * square;
            if (left > 1)
                square = square * square;
        }
        Exponents e(static_cast<std::size_t>(count_));
        for (int i = 0; i < count_; ++i)
            e[static_cast<std::size_t>(i)] = ea[static_cast<std::size_t>(i)] * n;
        IntegerPolynomial result(count_);
        result.terms_.emplace(e, coefficient);
        return result;
    }
    if (terms_.size() == 2)
    {
        // (a + b)^n term by term, C(n, j) from C(n, j - 1) by one product and one exact
        // division, where repeated multiplication would build every lower power first. The
        // exponents of a^(n - j) b^j differ for each j, so no two terms meet.
        const auto& [ea, ca] = *terms_.begin();
        const auto& [eb, cb] = *std::next(terms_.begin());
        std::vector<BigInteger> powersA(1, BigInteger(std::int32_t{1}));
        std::vector<BigInteger> powersB(1, BigInteger(std::int32_t{1}));
        for (int j = 1; j <= n; ++j)
        {
            if ((j & 63) == 0)
                CheckAlgebraCancel();
            powersA.push_back(powersA.back() * ca);
            powersB.push_back(powersB.back() * cb);
        }
        IntegerPolynomial result(count_);
        BigInteger binomial(std::int32_t{1});
        Exponents e(static_cast<std::size_t>(count_));
        for (int j = 0; j <= n; ++j)
        {
            if ((j & 63) == 0)
                CheckAlgebraCancel();
            if (j > 0)
                binomial = (binomial * BigInteger(std::int32_t{n - j + 1})) / BigInteger(std::int32_t{j});
            for (int i = 0; i < count_; ++i)
                e[i] = ea[i] * (n - j) + eb[i] * j;
            result.terms_.emplace_hint(result.terms_.end(), e, binomial * powersA[n - j] * powersB[j]);
        }
        return result;
    }
    // (a + R)^n as the sum over j of C(n, j) a^(n - j) R^j, R^j from R^(j - 1) by one
    // product: the products are by R, a term shorter than the base, and of the powers of R,
    // which are far smaller than those of the base that repeated multiplication builds.
    const auto& [ea, ca] = *terms_.begin();
    IntegerPolynomial rest(count_);
    for (auto it = std::next(terms_.begin()); it != terms_.end(); ++it)
        rest.terms_.emplace_hint(rest.terms_.end(), it->first, it->second);
    const BigInteger one(std::int32_t{1});
    std::vector<BigInteger> powersA(1, one);
    for (int j = 1; j <= n; ++j)
        powersA.push_back(powersA.back() * ca);
    IntegerPolynomial result(count_);
    IntegerPolynomial restPower = Constant(count_, one);
    BigInteger binomial = one;
    Exponents e(static_cast<std::size_t>(count_));
    for (int j = 0; j <= n; ++j)
    {
        CheckAlgebraCancel();
        if (j > 0)
        {
            binomial = (binomial * BigInteger(std::int32_t{n - j + 1})) / BigInteger(std::int32_t{j});
            restPower = restPower * rest;
        }
        const BigInteger scale = binomial * powersA[static_cast<std::size_t>(n - j)];
        for (const auto& [er, cr] : restPower.terms_)
        {
            for (int i = 0; i < count_; ++i)
                e[static_cast<std::size_t>(i)] = ea[static_cast<std::size_t>(i)] * (n - j) + er[static_cast<std::size_t>(i)];
            result.AddTerm(e, scale * cr);
        }
    }
    return result;
}

BigInteger IntegerPolynomial::Content() const
{
    BigInteger g(std::int32_t{0});
    for (const auto& entry : terms_)
    {
        g = g.IsZero() ? Magnitude(entry.second) : gcd(g, entry.second);
        if (g.Compare(std::int16_t{1}) == Order::Equal)
            break;
    }
    return Magnitude(g);
}

BigInteger IntegerPolynomial::MaxNorm() const
{
    BigInteger largest(std::int32_t{0});
    for (const auto& entry : terms_)
    {
        BigInteger m = Magnitude(entry.second);
        if (IsLess(largest, m))
            largest = m;
    }
    return largest;
}

int IntegerPolynomial::Degree(int variable) const
{
    int degree = 0;
    for (const auto& entry : terms_)
        degree = std::max(degree, entry.first[variable]);
    return degree;
}

IntegerPolynomial IntegerPolynomial::EvaluatedAt(int variable, const BigInteger& value) const
{
    IntegerPolynomial result(count_);
    std::vector<BigInteger> powers(1, BigInteger(std::int32_t{1}));
    for (const auto& [e, c] : terms_)
    {
        const int k = e[variable];
        while (static_cast<int>(powers.size()) <= k)
            powers.push_back(powers.back() * value);
        Exponents rest = e;
        rest[variable] = 0;
        result.AddTerm(rest, c * powers[k]);
    }
    return result;
}

IntegerPolynomial IntegerPolynomial::DividedBy(const BigInteger& c) const
{
    IntegerPolynomial result(count_);
    for (const auto& [e, value] : terms_)
        result.terms_.emplace(e, value / c);
    return result;
}

std::optional<IntegerPolynomial> IntegerPolynomial::ExactQuotient(const IntegerPolynomial& b) const
{
    if (b.IsZero())
        return std::nullopt;
    const auto& [eb, cb] = *b.terms_.begin();
    IntegerPolynomial remainder = *this;
    IntegerPolynomial quotient(count_);
    Exponents e(static_cast<std::size_t>(count_));
    for (int steps = 0; !remainder.IsZero(); ++steps)
    {
        if (steps > kMaxDivisionSteps || remainder.terms_.size() > kMaxTermsInIntegerPolynomials)
            return std::nullopt;
        if ((steps & 63) == 0)
            CheckAlgebraCancel();
        const auto& [er, cr] = *remainder.terms_.begin();
        for (int i = 0; i < count_; ++i)
        {
            e[i] = er[i] - eb[i];
            if (e[i] < 0)
                return std::nullopt;
        }
        BigInteger rest;
        const BigInteger c = cr.DivMod(cb, rest);
        if (!rest.IsZero() || c.HasError())
            return std::nullopt;
        quotient.AddTerm(e, c);
        const BigInteger minus = Negated(c);
        for (const auto& [ebi, cbi] : b.terms_)
        {
            Exponents shifted = ebi;
            for (int i = 0; i < count_; ++i)
                shifted[i] += e[i];
            remainder.AddTerm(shifted, minus * cbi);
        }
    }
    return quotient;
}

namespace
{
void MakeLeadingPositive(IntegerPolynomial& p)
{
    if (p.IsZero() || !p.GetTerms().begin()->second.IsNegative())
        return;
    IntegerPolynomial negated(p.VariableCount());
    for (const auto& [e, c] : p.GetTerms())
        negated.AddTerm(e, Negated(c));
    p = negated;
}

// The polynomial in the variable whose values at xi are the coefficients of gamma: each
// coefficient read off as a symmetric remainder, digit by digit.
IntegerPolynomial Reconstruct(IntegerPolynomial gamma, int variable, const BigInteger& xi, int maxDegree)
{
    IntegerPolynomial g(gamma.VariableCount());
    for (int power = 0; !gamma.IsZero() && power <= maxDegree + 1; ++power)
    {
        IntegerPolynomial next(gamma.VariableCount());
        for (const auto& [e, c] : gamma.GetTerms())
        {
            const BigInteger digit = SymmetricRemainder(c, xi);
            IntegerPolynomial::Exponents at = e;
            at[variable] = power;
            g.AddTerm(at, digit);
            next.AddTerm(e, (c - digit) / xi);
        }
        gamma = next;
    }
    return g;
}

std::optional<IntegerPolynomial> HeuristicGcd(const IntegerPolynomial& a, const IntegerPolynomial& b)
{
    CheckAlgebraCancel();
    const int n = a.VariableCount();
    if (a.IsZero() || b.IsZero())
    {
        IntegerPolynomial other = a.IsZero() ? b : a;
        MakeLeadingPositive(other);
        return other;
    }
    int variable = -1;
    for (int i = 0; i < n && variable < 0; ++i)
    {
        if (a.Degree(i) > 0 || b.Degree(i) > 0)
            variable = i;
    }
    const BigInteger ca = a.Content();
    const BigInteger cb = b.Content();
    const BigInteger common = gcd(ca, cb);
    if (variable < 0)
        return IntegerPolynomial::Constant(n, Magnitude(common));
    const IntegerPolynomial pa = a.DividedBy(ca);
    const IntegerPolynomial pb = b.DividedBy(cb);
    int constants = 0;
    for (const IntegerPolynomial* p : {&pa, &pb})
        constants += p->GetTerms().size() == 1 && std::all_of(p->GetTerms().begin()->first.begin(),
                                                              p->GetTerms().begin()->first.end(),
                                                              [](int k) { return k == 0; });
    if (constants > 0)
        return IntegerPolynomial::Constant(n, Magnitude(common));
    const int degree = std::max(pa.Degree(variable), pb.Degree(variable));
    BigInteger normA = pa.MaxNorm();
    BigInteger normB = pb.MaxNorm();
    BigInteger xi = (IsLess(normA, normB) ? normA : normB);
    xi = xi + xi + BigInteger(std::int32_t{29});
    for (int attempt = 0; attempt < kHeuristicTries; ++attempt)
    {
        if (BitLength(xi) * std::max(degree, 1) > kMaxEvaluationBits)
            return std::nullopt;
        std::optional<IntegerPolynomial> gamma =
            HeuristicGcd(pa.EvaluatedAt(variable, xi), pb.EvaluatedAt(variable, xi));
        if (!gamma)
            return std::nullopt;
        IntegerPolynomial g = Reconstruct(*gamma, variable, xi, degree);
        if (!g.IsZero())
        {
            g = g.DividedBy(g.Content());
            MakeLeadingPositive(g);
            if (pa.ExactQuotient(g) && pb.ExactQuotient(g))
                return g * IntegerPolynomial::Constant(n, Magnitude(common));
        }
        xi = (xi * BigInteger(std::int32_t{73794})) / BigInteger(std::int32_t{27011});
    }
    return std::nullopt;
}
} // namespace

std::optional<IntegerPolynomial> IntegerPolynomial::Gcd(const IntegerPolynomial& a, const IntegerPolynomial& b)
{
    return HeuristicGcd(a, b);
}

// ---------------------------------------------------------------------------------------
// Conversion

int IntegerPolynomialPair::IndexOf(RValue* variable) const
{
    CanonicalComparison canonical;
    for (std::size_t i = 0; i < variables_.size(); ++i)
    {
        if (canonical.Compare(variables_[i].Node(), variable) == Order::Equal)
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<IntegerPolynomial> IntegerPolynomialPair::FromExpression(const SymScalar& s) const
{
    const int n = static_cast<int>(variables_.size());
    RValue* node = s.Node();
    if (!node)
        return std::nullopt;
    if (RVInteger* integer = RVInteger::From(node))
    {
        if (integer->Value().HasError())
            return std::nullopt;
        return IntegerPolynomial::Constant(n, integer->Value());
    }
    if (IsKind(node, RVType::Variable))
    {
        const int index = IndexOf(node);
        if (index < 0)
            return std::nullopt;
        IntegerPolynomial p(n);
        IntegerPolynomial::Exponents e(static_cast<std::size_t>(n), 0);
        e[index] = 1;
        p.AddTerm(e, BigInteger(std::int32_t{1}));
        return p;
    }
    if (SumRValue* sum = SumRValue::From(node))
    {
        IntegerPolynomial total(n);
        for (const SymScalar& term : sum->Operands())
        {
            std::optional<IntegerPolynomial> t = FromExpression(term);
            if (!t)
                return std::nullopt;
            total = total + *t;
            if (total.GetTerms().size() > kMaxTermsInIntegerPolynomials)
                return std::nullopt;
        }
        return total;
    }
    if (ProductRValue* product = ProductRValue::From(node))
    {
        IntegerPolynomial total = IntegerPolynomial::Constant(n, BigInteger(std::int32_t{1}));
        for (const SymScalar& factor : product->Operands())
        {
            std::optional<IntegerPolynomial> f = FromExpression(factor);
            if (!f || f->GetTerms().size() * total.GetTerms().size() > kMaxTermsInIntegerPolynomials)
                return std::nullopt;
            total = total * *f;
        }
        return total;
    }
    if (PowerRValue* power = PowerRValue::From(node))
    {
        RVInteger* exponent = RVInteger::From(power->Exponent().Node());
        if (!exponent || exponent->Value().HasError() || exponent->Value().IsNegative() ||
            exponent->Value().Compare(BigInteger(std::int32_t{kMaxExponentInIntegerPolynomials})) == Order::After)
            return std::nullopt;
        // Within one limb but possibly past the signed range of its low-limb reading.
        const int k = static_cast<std::uint16_t>(exponent->Value().LowLimbValue());
        std::optional<IntegerPolynomial> base = FromExpression(power->Base());
        if (!base)
            return std::nullopt;
        // Counted before any multiplication; past the limit the general road decides
        // (it refuses at once when the count is exact).
        if (PowerTermCount(static_cast<std::int64_t>(base->GetTerms().size()), k) >
            static_cast<std::int64_t>(kMaxTermsInIntegerPolynomials))
            return std::nullopt;
        return base->Power(k);
    }
    return std::nullopt;
}

bool IntegerPolynomialPair::CollectVariables(RValue* node)
{
    return CollectPolynomialVariables(node, variables_);
}

bool IntegerPolynomialPair::Convert(const SymScalar& a, const SymScalar& b)
{
    variables_.clear();
    if (!CollectVariables(a.Node()) || !CollectVariables(b.Node()) || variables_.empty())
        return false;
    first_ = FromExpression(a);
    if (!first_)
        return false;
    second_ = FromExpression(b);
    return second_.has_value();
}

bool IntegerPolynomialPair::ConvertEach(const std::vector<SymScalar>& expressions,
                                        std::vector<IntegerPolynomial>& polynomials)
{
    variables_.clear();
    for (const SymScalar& e : expressions)
        if (!CollectVariables(e.Node()))
            return false;
    polynomials.clear();
    polynomials.reserve(expressions.size());
    for (const SymScalar& e : expressions)
    {
        std::optional<IntegerPolynomial> p = FromExpression(e);
        if (!p)
            return false;
        polynomials.push_back(std::move(*p));
    }
    return true;
}

bool IntegerPolynomialPair::Convert(const SymScalar& a)
{
    return Convert(a, SymScalar(1));
}

std::optional<IntegerPolynomialPair::ScaledPolynomial> IntegerPolynomialPair::FromScaledExpression(const SymScalar& s) const
{
    const int n = static_cast<int>(variables_.size());
    const BigInteger one(std::int32_t{1});
    RValue* node = s.Node();
    if (!node)
        return std::nullopt;
    if (RVRational* rational = RVRational::From(node))
    {
        if (rational->IsErrorValue() || rational->Value().denominator.IsNegative())
            return std::nullopt;
        return ScaledPolynomial{IntegerPolynomial::Constant(n, rational->Value().numerator), rational->Value().denominator};
    }
    if (SumRValue* sum = SumRValue::From(node))
    {
        std::vector<ScaledPolynomial> parts;
        BigInteger common = one;
        for (const SymScalar& term : sum->Operands())
        {
            std::optional<ScaledPolynomial> t = FromScaledExpression(term);
            if (!t)
                return std::nullopt;
            if (!(t->denominator == common))
                common = lcm(common, t->denominator);
            parts.push_back(std::move(*t));
        }
        IntegerPolynomial total(n);
        for (const ScaledPolynomial& part : parts)
        {
            if (part.denominator == common)
                total = total + part.polynomial;
            else
                total = total + part.polynomial * IntegerPolynomial::Constant(n, common / part.denominator);
            if (total.GetTerms().size() > kMaxTermsInIntegerPolynomials)
                return std::nullopt;
        }
        return ScaledPolynomial{std::move(total), common};
    }
    if (ProductRValue* product = ProductRValue::From(node))
    {
        ScaledPolynomial total{IntegerPolynomial::Constant(n, one), one};
        for (const SymScalar& factor : product->Operands())
        {
            std::optional<ScaledPolynomial> f = FromScaledExpression(factor);
            if (!f || f->polynomial.GetTerms().size() * total.polynomial.GetTerms().size() > kMaxTermsInIntegerPolynomials)
                return std::nullopt;
            total.polynomial = total.polynomial * f->polynomial;
            total.denominator *= f->denominator;
        }
        return total;
    }
    if (PowerRValue* power = PowerRValue::From(node))
    {
        RVInteger* exponent = RVInteger::From(power->Exponent().Node());
        if (!exponent || exponent->Value().HasError() || exponent->Value().IsNegative() ||
            exponent->Value().Compare(BigInteger(std::int32_t{kMaxExponentInIntegerPolynomials})) == Order::After)
            return std::nullopt;
        const int k = static_cast<std::uint16_t>(exponent->Value().LowLimbValue());
        std::optional<ScaledPolynomial> base = FromScaledExpression(power->Base());
        if (!base || PowerTermCount(static_cast<std::int64_t>(base->polynomial.GetTerms().size()), k) >
                         static_cast<std::int64_t>(kMaxTermsInIntegerPolynomials))
            return std::nullopt;
        BigInteger denominator = base->denominator == one ? one : base->denominator.Pow(static_cast<std::uint16_t>(k));
        if (denominator.HasError())
            return std::nullopt;
        return ScaledPolynomial{base->polynomial.Power(k), std::move(denominator)};
    }
    // Integers and variables.
    std::optional<IntegerPolynomial> p = FromExpression(s);
    if (!p)
        return std::nullopt;
    return ScaledPolynomial{std::move(*p), one};
}

bool IntegerPolynomialPair::ConvertScaled(const SymScalar& a, BigInteger& denominator)
{
    variables_.clear();
    if (!CollectPolynomialVariables(a.Node(), variables_, true) || variables_.empty())
        return false;
    std::optional<ScaledPolynomial> scaled = FromScaledExpression(a);
    if (!scaled || scaled->denominator.HasError())
        return false;
    first_ = std::move(scaled->polynomial);
    denominator = std::move(scaled->denominator);
    return true;
}

SymScalar IntegerPolynomialPair::ToExpression(const IntegerPolynomial& p, const BigInteger& denominator) const
{
    CanonicalPolynomial built(variables_);
    for (const auto& [e, c] : p.GetTerms())
        built.Add(e.data(), RVRational::Make(BigRational(c, denominator)));
    return built.Build();
}

SymScalar IntegerPolynomialPair::ToExpression(const IntegerPolynomial& p) const
{
    static const BigInteger one(std::int32_t{1});
    CanonicalPolynomial built(variables_);
    const SymScalar unit(1);
    for (const auto& [e, c] : p.GetTerms())
        built.Add(e.data(), c == one ? unit : SymScalar(new RVInteger(c)));
    return built.Build();
}
