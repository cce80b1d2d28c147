// The members of SymScalar that treat an expression as a polynomial: content, common factor,
// square-free and light factoring.

#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"

namespace
{
bool IsSumInSymScalarPolynomial(const SymScalar& s)
{
    return s.Node() && s.Node()->TypeCode() == RVType::Sum;
}

SymScalar EvaluatedInSymScalarPolynomial(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

bool IsUnit(const SymScalar& s)
{
    return !s.Node() || s.Node()->IsOne() || s.Node()->IsMinusOne();
}
} // namespace

SymScalar SymScalar::SplitContent(const SymScalar& variable)
{
    if (!Node())
        return SymScalar(1);
    return RequiredPolynomialArithmetic().SplitContent(*this, variable);
}

SymScalar SymScalar::FactorOutCommonFactor() const
{
    if (!IsSumInSymScalarPolynomial(*this))
        return *this;
    const SymScalarList& terms = static_cast<NaryRValue*>(Node())->Operands();
    SymScalar c;
    bool first = true;
    for (const SymScalar& term : terms)
    {
        if (first)
        {
            c = term;
            first = false;
            continue;
        }
        if (!c.Node() || c.IsOne())
            break;
        SymScalar mine = term;
        mine.MakeUnique();
        SymScalar other = c;
        other.MakeUnique();
        SymScalar common(1);
        if (mine.Node())
            mine.Node()->CancelCommonFactor(other, common, 0);
        c = EvaluatedInSymScalarPolynomial(common);
    }
    if (IsUnit(c) || c.IsZero())
        return *this;
    SymScalar q = EvaluatedInSymScalarPolynomial(*this / c);
    q = q.Expand();
    return EvaluatedInSymScalarPolynomial(q * c);
}

SymScalar SymScalar::SquareFreeFactor(const SymScalar& variable) const
{
    if (!IsSumInSymScalarPolynomial(*this))
        return *this;
    SymScalar self = *this;
    SymScalar derivative = EvaluatedInSymScalarPolynomial(Node()->FormalDerivative(variable));
    SymScalar d = gcd(self, derivative);
    if (!d.Node() || d.IsOne())
        return *this;
    SymScalar c = PolynomialQuotient(self, d);
    SymScalar b(1);
    int i = 1;
    while (d.Node() && !d.IsOne())
    {
        if (d.Node()->IsMinusOne())
            break;
        SymScalar s = gcd(c, d);
        SymScalar y = PolynomialQuotient(c, s);
        if (!y.IsOne())
            b = b * pow(y, SymScalar(i));
        c = s;
        d = PolynomialQuotient(d, s);
        ++i;
    }
    return (b * d) * pow(c, SymScalar(i));
}

SymScalar SymScalar::FactorLite(bool factor, bool inner) const
{
    if (!IsSumInSymScalarPolynomial(*this))
        return *this;
    if (!factor)
    {
        SymScalar numerator;
        SymScalar denominator;
        Node()->SplitFraction(numerator, denominator, true);
        return EvaluatedInSymScalarPolynomial(numerator / denominator);
    }
    OrderedSymScalarSet variables;
    PolyVarList(variables);
    SymScalar x;
    if (!variables.PopBack(x))
        return *this;
    // The atoms keep their shape while the polynomial work runs: marked inert, and the
    // variable is taken again from the marked copy so that it matches its occurrences.
    SymScalar c = *this;
    c.MakeUnique();
    int tag = c.MakeInert();
    OrderedSymScalarSet marked;
    c.PolyVarList(marked);
    if (!marked.PopBack(x))
        return *this;
    SymScalar content = c.SplitContent(x);
    SymScalar p = c.SquareFreeFactor(x);
    if (!content.IsOne())
    {
        if (!inner)
            content = content.FactorLite(factor, true);
        p = p * content;
    }
    p.RemoveInert(tag);
    return EvaluatedInSymScalarPolynomial(p);
}

bool SymScalar::IsPolynomialOfDegree(const SymScalar& x, int degree) const
{
    if (!node_ || !x.Node())
        return false;
    if (PolynomialDegree(*this, x) != degree)
        return false;
    // Whatever is left after differentiating degree times must be free of x: this rejects x
    // inside a function (x + sin(x)) that the polynomial view takes for an atom.
    SymScalar rest = *this;
    for (int i = 0; i < degree; ++i)
    {
        rest = rest.Derivative(x);
        if (rest.Node())
            rest = rest.Node()->Evaluate();
    }
    return !rest.Contains(x, true);
}

bool SymScalar::IsLinearIn(const SymScalar& x) const
{
    return IsPolynomialOfDegree(x, 1);
}
