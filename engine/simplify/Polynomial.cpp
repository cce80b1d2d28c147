#include "engine/simplify/Polynomial.h"
#include "engine/simplify/IntegerPolynomials.h"

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/SparsePolynomial.h"
#include "engine/algebra/Sum.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"

#include <string>

namespace
{
bool SameExpressionInPolynomial(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return canonical.Compare(a.Node(), b.Node()) == Order::Equal;
}

[[noreturn]] void ThrowPowerTooLarge(std::int64_t power)
{
    throw AlgebraException("a polynomial power of " + std::to_string(power) +
                           " does not fit the polynomial's 16-bit powers");
}

int CheckedPower(std::int64_t power)
{
    if (power < 0 || power > kMaxPolynomialPower)
        ThrowPowerTooLarge(power);
    return static_cast<int>(power);
}

SymScalar EvaluatedInPolynomial(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

// The exponent of x in a power x^n with an integer n >= 1; -1 when the node is no such power.
std::int64_t PowerOfVariable(const SymScalar& factor, const SymScalar& x)
{
    if (SameExpressionInPolynomial(factor, x))
        return 1;
    PowerRValue* power = PowerRValue::From(factor.Node());
    if (!power || !SameExpressionInPolynomial(power->Base(), x))
        return -1;
    RVInteger* exponent = RVInteger::From(power->Exponent().Node());
    if (!exponent)
        return -1;
    const BigInteger& value = exponent->Value();
    if (value.HasError() || value.IsNegative() || value.IsZero())
        return -1;
    if (value.Compare(BigInteger(std::int32_t{kMaxPolynomialPower + 1})) != Order::Before)
        throw AlgebraException("a polynomial power does not fit the polynomial's 16-bit powers");
    return static_cast<std::uint16_t>(value.LowLimbValue());
}

// A term of an expanded expression split into a coefficient free of x and a power of x.
SymScalar SplitTerm(const SymScalar& term, const SymScalar& x, std::int64_t& power)
{
    power = 0;
    std::int64_t own = PowerOfVariable(term, x);
    if (own >= 0)
    {
        power = own;
        return SymScalar(1);
    }
    ProductRValue* product = ProductRValue::From(term.Node());
    if (!product)
        return term;
    SymScalarList rest;
    for (const SymScalar& factor : product->Operands())
    {
        std::int64_t p = PowerOfVariable(factor, x);
        if (p >= 0)
            power += p;
        else
            rest.Append(factor);
    }
    if (power == 0)
        return term;
    CheckedPower(power);
    if (rest.Count() == 0)
        return SymScalar(1);
    if (rest.Count() == 1)
        return rest.CopyAt(0);
    return EvaluatedInPolynomial(SymScalar(new ProductRValue(rest)));
}

SymScalar Expanded(const SymScalar& s)
{
    return s.Node() ? s.Expand() : s;
}

// Integer coefficients are by far the most common: their arithmetic goes straight to the
// numbers instead of building a node for evaluation to fold.
const BigInteger* IntegerValue(const SymScalar& s)
{
    RVInteger* integer = RVInteger::From(s.Node());
    return integer && !integer->Value().HasError() ? &integer->Value() : nullptr;
}

SymScalar Plus(const SymScalar& a, const SymScalar& b)
{
    const BigInteger* x = IntegerValue(a);
    const BigInteger* y = IntegerValue(b);
    if (x && y)
        return SymScalar(new RVInteger(*x + *y));
    return a + b;
}

SymScalar Times(const SymScalar& a, const SymScalar& b)
{
    const BigInteger* x = IntegerValue(a);
    const BigInteger* y = IntegerValue(b);
    if (x && y)
        return SymScalar(new RVInteger(*x * *y));
    return a * b;
}

SymScalar Negative(const SymScalar& a)
{
    if (const BigInteger* x = IntegerValue(a))
        return SymScalar(new RVInteger(BigInteger(std::int32_t{0}) - *x));
    return -a;
}

// The exact quotient of two integers; PolynomialQuotient otherwise.
SymScalar Over(const SymScalar& a, const SymScalar& b)
{
    const BigInteger* x = IntegerValue(a);
    const BigInteger* y = IntegerValue(b);
    if (x && y && !y->IsZero())
    {
        BigInteger remainder;
        BigInteger q = x->DivMod(*y, remainder);
        if (remainder.IsZero() && !q.HasError())
            return SymScalar(new RVInteger(q));
    }
    return PolynomialQuotient(a, b);
}

SymScalar CommonFactor(const SymScalar& a, const SymScalar& b)
{
    const BigInteger* x = IntegerValue(a);
    const BigInteger* y = IntegerValue(b);
    if (x && y)
    {
        BigInteger g = gcd(*x, *y);
        if (!g.HasError())
            return SymScalar(new RVInteger(g));
    }
    return gcd(a, b);
}
} // namespace

// ---------------------------------------------------------------------------------------
// CoefficientList

void CoefficientList::AddTerm(const SymScalar& coefficient, int power)
{
    CheckedPower(power);
    auto at = terms_.begin();
    while (at != terms_.end() && at->power > power)
        ++at;
    if (at != terms_.end() && at->power == power)
    {
        at->coefficient = Plus(at->coefficient, coefficient);
        at->normalized = false;
        return;
    }
    terms_.insert(at, PolynomialTerm{static_cast<std::uint16_t>(power), coefficient});
}

void CoefficientList::AppendTerm(const SymScalar& coefficient, int power)
{
    terms_.push_back(PolynomialTerm{static_cast<std::uint16_t>(CheckedPower(power)), coefficient});
}

SymScalar CoefficientList::LeadingCoefficient() const
{
    return terms_.empty() ? SymScalar(0) : terms_.front().coefficient;
}

SymScalar CoefficientList::Coefficient(int k) const
{
    for (const PolynomialTerm& term : terms_)
    {
        if (term.power < k)
            break;
        if (term.power == k)
            return term.coefficient;
    }
    return SymScalar(0);
}

void CoefficientList::ShiftPowers(int a)
{
    // Checked before anything changes: a refused shift leaves the list as it was.
    for (const PolynomialTerm& term : terms_)
        CheckedPower(static_cast<std::int64_t>(term.power) + a);
    for (PolynomialTerm& term : terms_)
        term.power = static_cast<std::uint16_t>(term.power + a);
}

void CoefficientList::DividePowers(int a)
{
    if (a <= 0)
        return;
    for (PolynomialTerm& term : terms_)
        term.power = static_cast<std::uint16_t>(term.power / a);
}

void CoefficientList::MultiplyCoefficients(const SymScalar& s)
{
    if (s.IsOne())
        return;
    for (PolynomialTerm& term : terms_)
    {
        term.coefficient = Times(term.coefficient, s);
        term.normalized = false;
    }
}

void CoefficientList::DivideCoefficients(const SymScalar& s)
{
    for (PolynomialTerm& term : terms_)
    {
        term.coefficient = Over(term.coefficient, s);
        term.normalized = false;
    }
}

int CoefficientList::PowerGcd() const
{
    if (terms_.empty())
        return 0;
    BigInteger p(std::int32_t{terms_.front().power});
    if (terms_.front().power <= 1)
        return terms_.front().power;
    for (std::size_t i = 1; i < terms_.size(); ++i)
    {
        if (terms_[i].power == 0)
            continue;
        p = gcd(p, BigInteger(std::int32_t{terms_[i].power}));
        if (p == BigInteger(std::int32_t{1}))
            return 1;
    }
    return static_cast<std::uint16_t>(p.LowLimbValue());
}

void CoefficientList::RemoveZeros()
{
    std::vector<PolynomialTerm> kept;
    kept.reserve(terms_.size());
    for (PolynomialTerm& term : terms_)
    {
        SymScalar c = term.coefficient;
        if (!c.Node())
            continue;
        if (term.normalized || IntegerValue(c))
        {
            if (!c.IsZero())
                kept.push_back(PolynomialTerm{term.power, c, true});
            continue;
        }
        // The integer road reads the coefficient without changing it and gives it evaluated:
        // neither the private copy nor the evaluation before expanding is needed there.
        SymScalar expanded;
        if (RequiredPolynomialArithmetic().ExpandQuickly(c, expanded))
            c = expanded;
        else
        {
            c.MakeUnique();
            c = Expanded(c.Node()->Evaluate());
        }
        if (c.IsZero())
            continue;
        kept.push_back(PolynomialTerm{term.power, c, true});
    }
    terms_ = std::move(kept);
}

void CoefficientList::KeepNormalizedMarks(const CoefficientList& source)
{
    if (source.terms_.size() != terms_.size())
        return;
    for (std::size_t i = 0; i < terms_.size(); ++i)
        terms_[i].normalized = source.terms_[i].normalized && terms_[i].power == source.terms_[i].power;
}

void CoefficientList::Subtract(const CoefficientList& other)
{
    for (const PolynomialTerm& term : other.terms_)
        AddTerm(Negative(term.coefficient), term.power);
    RemoveZeros();
}

// ---------------------------------------------------------------------------------------
// SCoefficientList

SCoefficientList::SCoefficientList() : list_(std::make_shared<CoefficientList>())
{
}

void SCoefficientList::MakeUnique()
{
    auto copy = std::make_shared<CoefficientList>();
    for (const PolynomialTerm& term : list_->Terms())
        copy->AddTerm(term.coefficient, term.power);
    copy->KeepNormalizedMarks(*list_);
    list_ = std::move(copy);
}

// ---------------------------------------------------------------------------------------
// Polynomial

Polynomial::Polynomial(const SymScalar& variable) : variable_(variable), factor_(1)
{
}

Polynomial::Polynomial(const SymScalar& expression, const SymScalar& variable)
    : variable_(variable), factor_(1)
{
    SymScalar r = expression;
    if (!r.Node())
        return;
    r = Expanded(r);
    BigInteger d(std::int32_t{1});
    r.Node()->DenominatorLcm(d);
    if (!(d == BigInteger(std::int32_t{1})) && !d.IsZero() && !d.HasError())
    {
        r = Expanded(EvaluatedInPolynomial(r * SymScalar(new RVInteger(d))));
        factor_ = SymScalar(new RVRational(BigInteger(std::int32_t{1}), d));
    }
    if (r.IsZero())
        return;
    auto add = [&](const SymScalar& term) {
        std::int64_t power = 0;
        SymScalar coefficient = SplitTerm(term, variable_, power);
        List().AddTerm(coefficient, CheckedPower(power));
    };
    if (SumRValue* sum = SumRValue::From(r.Node()))
    {
        for (const SymScalar& term : sum->Operands())
            add(term);
    }
    else
    {
        add(r);
    }
    // Terms of equal power were added as unevaluated sums.
    List().RemoveZeros();
}

SymScalar Polynomial::Coefficient(int k) const
{
    SymScalar c = List().Coefficient(k);
    if (factor_.IsOne())
        return c;
    return Expanded(EvaluatedInPolynomial(c * factor_));
}

SymScalar Polynomial::TakeFactor()
{
    SymScalar f = factor_;
    factor_ = SymScalar(1);
    return f;
}

SymScalar Polynomial::Evaluate(const SymScalar& x) const
{
    SymScalar s(0);
    for (const PolynomialTerm& term : List().Terms())
    {
        if (term.power == 0)
            s = s + term.coefficient;
        else if (term.power == 1)
            s = s + term.coefficient * x;
        else
            s = s + term.coefficient * pow(x, SymScalar(static_cast<int>(term.power)));
    }
    if (!factor_.IsOne())
        s = Expanded(EvaluatedInPolynomial(s * factor_));
    return EvaluatedInPolynomial(s);
}

SymScalar Polynomial::ToExpression() const
{
    return Evaluate(variable_);
}

Polynomial Polynomial::MultiplyByPower(int a) const
{
    Polynomial copy(*this);
    copy.MakeUnique();
    copy.List().ShiftPowers(a);
    return copy;
}

Polynomial Polynomial::DividePowersCopy(int a) const
{
    Polynomial copy(*this);
    copy.MakeUnique();
    copy.List().DividePowers(a);
    return copy;
}

Polynomial Polynomial::DivideOutLowestPower() const
{
    if (IsEmpty() || List().Terms().back().power == 0)
        return *this;
    return MultiplyByPower(-static_cast<int>(List().Terms().back().power));
}

Polynomial Polynomial::Product(const Polynomial& a, const Polynomial& b)
{
    Polynomial result(a.variable_);
    for (const PolynomialTerm& ta : a.List().Terms())
        for (const PolynomialTerm& tb : b.List().Terms())
            result.List().AddTerm(Times(ta.coefficient, tb.coefficient), static_cast<int>(ta.power) + tb.power);
    result.List().RemoveZeros();
    if (a.factor_.IsOne())
        result.factor_ = b.factor_;
    else if (b.factor_.IsOne())
        result.factor_ = a.factor_;
    else
        result.factor_ = EvaluatedInPolynomial(a.factor_ * b.factor_);
    return result;
}

namespace
{
// The denominator of a polynomial's factor: 1 for the factor 1 (or any non-rational).
BigInteger FactorDenominator(const SymScalar& factor)
{
    BigInteger d(std::int32_t{1});
    if (factor.Node() && !factor.IsOne())
        factor.Node()->DenominatorLcm(d);
    return d;
}
} // namespace

Polynomial Polynomial::Difference(const Polynomial& a, const Polynomial& b)
{
    Polynomial left(a);
    Polynomial right(b);
    left.MakeUnique();
    right.MakeUnique();
    BigInteger one(std::int32_t{1});
    BigInteger da = FactorDenominator(a.factor_);
    BigInteger db = FactorDenominator(b.factor_);
    BigInteger l = da == one ? db : (db == one ? da : (da / gcd(da, db)) * db);
    if (!(l / da == one))
        left.List().MultiplyCoefficients(SymScalar(new RVInteger(l / da)));
    if (!(l / db == one))
        right.List().MultiplyCoefficients(SymScalar(new RVInteger(l / db)));
    left.List().Subtract(right.List());
    left.factor_ = l == one ? SymScalar(1) : SymScalar(new RVRational(one, l));
    return left;
}

namespace
{
void DivideStep(Polynomial& remainder, const Polynomial& divisor, Polynomial& quotient, bool& done)
{
    CheckAlgebraCancel();
    int a = remainder.Degree();
    int b = divisor.Degree();
    if (a < b)
    {
        done = true;
        return;
    }
    SymScalar t = Over(remainder.LeadingCoefficient(), divisor.LeadingCoefficient());
    quotient.List().AddTerm(t, a - b);
    Polynomial p = divisor.MultiplyByPower(a - b);
    p.List().MultiplyCoefficients(t);
    remainder.List().Subtract(p.List());
    // A leading term that does not cancel (an inexact coefficient quotient) would repeat
    // for ever; what is left then is a remainder.
    if (!remainder.IsEmpty() && remainder.Degree() >= a)
        done = true;
}
} // namespace

Polynomial Polynomial::Divide(const Polynomial& a, const Polynomial& b, bool& notExact)
{
    CheckAlgebraCancel();
    Polynomial remainder(a);
    remainder.MakeUnique();
    Polynomial quotient(a.variable_);
    SymScalar q = EvaluatedInPolynomial(a.factor_ / b.factor_);
    notExact = false;
    if (b.IsEmpty())
    {
        // Division by the zero polynomial: nothing divides; all of a is left over.
        notExact = !a.IsEmpty();
        return quotient;
    }
    while (!remainder.IsEmpty() && !notExact)
        DivideStep(remainder, b, quotient, notExact);
    quotient.factor_ = q;
    return quotient;
}

namespace
{
// Without a quotient (null) only the remainder is brought up to date: the gcd drops the
// quotient, whose coefficients r * l^k are costly to expand.
void PseudoStep(Polynomial& remainder, const Polynomial& divisor, Polynomial* quotient, int k)
{
    CheckAlgebraCancel();
    SymScalar r = remainder.LeadingCoefficient();
    if (remainder.IsEmpty() || remainder.Degree() < divisor.Degree() + k)
        r = SymScalar(0);
    SymScalar l = divisor.LeadingCoefficient();
    if (quotient && k != 0)
        quotient->List().AddTerm(r * pow(l, SymScalar(k)), k);
    else if (quotient)
        quotient->List().AddTerm(r, 0);
    Polynomial p = divisor.MultiplyByPower(k);
    p.List().MultiplyCoefficients(r);
    remainder.List().MultiplyCoefficients(l);
    remainder.List().Subtract(p.List());
}
} // namespace

Polynomial Polynomial::PseudoDivide(const Polynomial& a, const Polynomial& b, Polynomial& remainder)
{
    remainder = a;
    remainder.MakeUnique();
    Polynomial quotient(a.variable_);
    if (b.IsEmpty())
        return quotient;
    for (int k = remainder.Degree() - b.Degree(); k >= 0; --k)
        PseudoStep(remainder, b, &quotient, k);
    quotient.List().RemoveZeros();
    return quotient;
}

namespace
{
Polynomial PseudoRemainder(const Polynomial& a, const Polynomial& b)
{
    Polynomial remainder(a);
    remainder.MakeUnique();
    if (b.IsEmpty())
        return remainder;
    for (int k = remainder.Degree() - b.Degree(); k >= 0; --k)
        PseudoStep(remainder, b, nullptr, k);
    return remainder;
}
} // namespace

SymScalar Polynomial::Content()
{
    if (IsEmpty())
        return SymScalar(0);
    const std::vector<PolynomialTerm>& terms = List().Terms();
    SymScalar c = terms.front().coefficient;
    for (std::size_t i = 1; i < terms.size() && !c.IsOne(); ++i)
        c = CommonFactor(c, terms[i].coefficient);
    c = EvaluatedInPolynomial(c);
    if (!c.IsOne())
    {
        MakeUnique();
        List().RemoveZeros();
        List().DivideCoefficients(c);
        List().RemoveZeros();
    }
    return c;
}

namespace
{
// One step of the subresultant remainder sequence; true when it has ended, with b the last
// non-zero remainder (or the constant 1 when the polynomials are coprime).
bool SubresultantStep(Polynomial& a, Polynomial& b, SymScalar& g, SymScalar& h)
{
    CheckAlgebraCancel();
    int delta = a.Degree() - b.Degree();
    Polynomial r = PseudoRemainder(a, b);
    if (r.IsEmpty())
        return true;
    // A remainder whose degree did not drop (a leading term that evaluation could not cancel)
    // would keep the sequence going for ever: no common factor is claimed then.
    if (r.Degree() == 0 || r.Degree() >= b.Degree())
    {
        b = Polynomial(SymScalar(1), a.Variable());
        return true;
    }
    a = b;
    SymScalar divisor = EvaluatedInPolynomial(g * pow(h, SymScalar(delta)));
    r.List().DivideCoefficients(divisor);
    g = a.LeadingCoefficient();
    SymScalar next = pow(g, SymScalar(delta));
    if (delta == 0)
        next = next * h;
    else if (delta == 1)
        next = g;
    else
    {
        h = EvaluatedInPolynomial(pow(h, SymScalar(delta - 1)));
        next = PolynomialQuotient(EvaluatedInPolynomial(next), h);
    }
    h = EvaluatedInPolynomial(next);
    b = r;
    a.List().RemoveZeros();
    b.List().RemoveZeros();
    return false;
}

Polynomial PrimitiveGcd(const Polynomial& a, const Polynomial& b)
{
    if (a.Degree() < b.Degree())
        return PrimitiveGcd(b, a);
    if (b.IsEmpty())
        return a;
    Polynomial left(a);
    Polynomial right(b);
    left.MakeUnique();
    right.MakeUnique();
    SymScalar g(1);
    SymScalar h(1);
    while (!SubresultantStep(left, right, g, h))
    {
    }
    right.Content();
    SymScalar leading = right.LeadingCoefficient();
    if (leading.Node() && leading.Node()->LeadingSign() < 0)
    {
        right.MakeUnique();
        right.List().MultiplyCoefficients(SymScalar(-1));
        right.List().RemoveZeros();
    }
    return right;
}
} // namespace

Polynomial Polynomial::Gcd(Polynomial a, Polynomial b)
{
    a.MakeUnique();
    b.MakeUnique();
    SymScalar ca = a.Content();
    SymScalar cb = b.Content();
    a.TakeFactor();
    b.TakeFactor();
    Polynomial g = PrimitiveGcd(a, b);
    g.MakeUnique();
    g.List().MultiplyCoefficients(CommonFactor(ca, cb));
    g.List().RemoveZeros();
    return g;
}

bool Polynomial::Roots(SymScalarList& roots) const
{
    if (IsEmpty())
        return false;
    const CoefficientList& list = List();
    if (list.Degree() == 1)
    {
        roots.Append((-list.Coefficient(0)) / list.Coefficient(1));
        return true;
    }
    if (list.Degree() == 2)
    {
        SymScalar c2 = list.Coefficient(2);
        SymScalar c1 = list.Coefficient(1);
        SymScalar c0 = list.Coefficient(0);
        SymScalar discriminant = c1 * c1 - (SymScalar(4) * c2) * c0;
        SymScalar s = sqrt(discriminant);
        roots.Append((-c1 + s) / (SymScalar(2) * c2));
        roots.Append((-c1 - s) / (SymScalar(2) * c2));
        return true;
    }
    return false;
}

bool Polynomial::Solve(SymScalarList& roots) const
{
    int g = List().PowerGcd();
    if (g < 2)
        return Roots(roots);
    Polynomial q = DividePowersCopy(g);
    SymScalarList inner;
    if (!q.Roots(inner))
        return false;
    SymScalar exponent(new RVRational(1, g));
    for (const SymScalar& r : inner)
    {
        SymScalar root = pow(r, exponent);
        roots.Append(root);
        if (g % 2 == 0)
            roots.Append(-root);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The kernel's polynomial arithmetic

namespace
{
// A number, an atom, a power of an atom or a product of those: nothing to multiply out.
bool IsMonomial(RValue* node)
{
    if (!node)
        return true;
    if (ProductRValue* product = ProductRValue::From(node))
    {
        for (const SymScalar& factor : product->Operands())
            if (!IsMonomial(factor.Node()) || ProductRValue::From(factor.Node()))
                return false;
        return true;
    }
    if (PowerRValue* power = PowerRValue::From(node))
        return !SumRValue::From(power->Base().Node()) && !ProductRValue::From(power->Base().Node());
    return !SumRValue::From(node);
}

// The sign the general road gives a greatest common divisor: the leading coefficient in the
// variable not negative.
SymScalar WithLeadingSignOf(const SymScalar& g, const SymScalar& variable)
{
    const SymScalar leading = Polynomial(g, variable).LeadingCoefficient();
    if (leading.Node() && leading.Node()->LeadingSign() < 0)
        return EvaluatedInPolynomial(-g);
    return g;
}

class PolynomialArithmeticImpl : public PolynomialArithmetic
{
public:
    SymScalar Quotient(const SymScalar& a, const SymScalar& b, const SymScalar& variable,
                       bool& notExact) override
    {
        IntegerPolynomialPair integers;
        if (integers.Convert(a, b))
        {
            if (std::optional<IntegerPolynomial> q = integers.First().ExactQuotient(integers.Second()))
            {
                notExact = false;
                return integers.ToExpression(*q);
            }
        }
        Polynomial pa(a, variable);
        Polynomial pb(b, variable);
        return Polynomial::Divide(pa, pb, notExact).ToExpression();
    }

    SymScalar Gcd(const SymScalar& a, const SymScalar& b, const SymScalar& variable) override
    {
        IntegerPolynomialPair integers;
        if (integers.Convert(a, b))
        {
            if (std::optional<IntegerPolynomial> g = IntegerPolynomial::Gcd(integers.First(), integers.Second()))
                return WithLeadingSignOf(integers.ToExpression(*g), variable);
        }
        return Polynomial::Gcd(Polynomial(a, variable), Polynomial(b, variable)).ToExpression();
    }

    // Products and powers of integer polynomials are multiplied out on sparse integer terms.
    bool ExpandQuickly(const SymScalar& expression, SymScalar& expanded) override
    {
        RValue* node = expression.Node();
        if (!ProductRValue::From(node) && !PowerRValue::From(node) && !SumRValue::From(node))
            return false;
        // A sum of monomials has nothing to multiply out: the general walk only evaluates it,
        // which the machine-integer road does for less (it builds the canonical order
        // directly), but the big-integer road does not.
        bool monomials = false;
        if (SumRValue* sum = SumRValue::From(node))
        {
            monomials = true;
            for (const SymScalar& term : sum->Operands())
                monomials = monomials && IsMonomial(term.Node());
        }
        // The general walk refuses a sum past the limit before collecting it; so does this.
        if (monomials && node->OperandCount() > kMaxExpandedTerms)
            return false;
        if (SparsePolynomial::Expand(expression, expanded))
            return true;
        if (monomials)
            return false;
        IntegerPolynomialPair integers;
        if (integers.Convert(expression))
        {
            if (integers.First().GetTerms().size() > static_cast<std::size_t>(kMaxExpandedTerms))
                ThrowExpansionTooLarge();
            expanded = integers.ToExpression(integers.First());
            return true;
        }
        // Rational coefficients: the integer polynomial over one common denominator.
        BigInteger denominator;
        if (!integers.ConvertScaled(expression, denominator))
            return false;
        if (integers.First().GetTerms().size() > static_cast<std::size_t>(kMaxExpandedTerms))
            ThrowExpansionTooLarge();
        expanded = integers.ToExpression(integers.First(), denominator);
        return true;
    }

    SymScalar SplitContent(SymScalar& expression, const SymScalar& variable) override
    {
        Polynomial p(expression, variable);
        SymScalar content = p.Content();
        expression = p.ToExpression();
        return content;
    }
};
} // namespace

void RegisterPolynomials()
{
    static PolynomialArithmeticImpl arithmetic;
    RegisterPolynomialArithmetic(&arithmetic);
}
