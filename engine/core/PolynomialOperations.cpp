#include "engine/core/PolynomialOperations.h"

#include "engine/core/BigInteger.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/Registration.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Unfinished.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void RegisterPolynomialArithmetic(PolynomialArithmetic* arithmetic)
{
    Registration<PolynomialArithmetic>::Set(arithmetic);
}

PolynomialArithmetic& RequiredPolynomialArithmetic()
{
    PolynomialArithmetic* arithmetic = Registration<PolynomialArithmetic>::Get();
    if (!arithmetic)
        Unfinished("polynomial arithmetic (none registered: the engine was not started)");
    return *arithmetic;
}

namespace
{
constexpr std::int64_t kDegreeCap = std::numeric_limits<std::int32_t>::max();

bool SameExpressionInPolynomialOperations(const SymScalar& a, const SymScalar& b)
{
    CanonicalComparison canonical;
    return canonical.Compare(a.Node(), b.Node()) == Order::Equal;
}

SymScalar EvaluatedInPolynomialOperations(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

bool IsErrorLeaf(const SymScalar& s)
{
    return s.Node() && s.Node()->TypeCode() == RVType::Error;
}
} // namespace

std::int64_t PolynomialDegree(const SymScalar& expression, const SymScalar& x)
{
    RValue* node = expression.Node();
    if (!node)
        return 0;
    if (SameExpressionInPolynomialOperations(expression, x))
        return 1;
    NestingGuard level;
    int code = node->TypeCode();
    if (code == RVType::Sum || code == RVType::Product)
    {
        auto* nary = static_cast<NaryRValue*>(node);
        std::int64_t degree = 0;
        for (const SymScalar& operand : nary->Operands())
        {
            std::int64_t d = PolynomialDegree(operand, x);
            degree = code == RVType::Sum ? std::max(degree, d) : std::min(kDegreeCap, degree + d);
        }
        return degree;
    }
    if (code == RVType::Power && node->IsPolynomialOperator())
    {
        SymScalar exponent = node->GetOperand2();
        RVInteger* integer = RVInteger::From(exponent.Node());
        if (!integer)
            return 0;
        std::int64_t base = PolynomialDegree(node->GetOperand1(), x);
        if (base == 0)
            return 0;
        const BigInteger& value = integer->Value();
        // Beyond one 16-bit limb no polynomial can hold the power anyway: saturate.
        if (value.Compare(BigInteger(std::int32_t{65536})) != Order::Before)
            return kDegreeCap;
        std::int64_t e = static_cast<std::uint16_t>(value.LowLimbValue());
        return std::min(kDegreeCap, base * e);
    }
    return 0;
}

SymScalar FirstCommonPolyVariable(const SymScalar& a, const SymScalar& b)
{
    OrderedSymScalarSet va;
    OrderedSymScalarSet vb;
    a.PolyVarList(va);
    b.PolyVarList(vb);
    return va.FirstCommon(vb);
}

SymScalar BestCommonVariable(const SymScalar& a, const SymScalar& b)
{
    OrderedSymScalarSet va;
    OrderedSymScalarSet vb;
    a.PolyVarList(va);
    b.PolyVarList(vb);
    OrderedSymScalarSet common;
    va.IntersectInto(vb, common);
    if (common.Count() == 0)
        return SymScalar(new RVError());
    SymScalar best;
    std::int64_t bestDegree = -1;
    for (const SymScalar& v : common)
    {
        std::int64_t degree = PolynomialDegree(a, v) + PolynomialDegree(b, v);
        if (bestDegree < 0 || degree < bestDegree)
        {
            best = v;
            bestDegree = degree;
        }
    }
    return best;
}

SymScalar PolynomialQuotient(const SymScalar& a, const SymScalar& b)
{
    if (!a.Node() || !b.Node())
        return a;
    if (b.Node()->IsNumber())
        return EvaluatedInPolynomialOperations(a / b);
    SymScalar v = BestCommonVariable(a, b);
    // Without a shared variable both polynomials would be constants whose leading
    // coefficients are a and b again: the division would ask for this same quotient for ever.
    if (IsErrorLeaf(v))
        return EvaluatedInPolynomialOperations(a / b);
    bool notExact = false;
    SymScalar q = RequiredPolynomialArithmetic().Quotient(a, b, v, notExact);
    if (!notExact && q.Node())
        return q.Expand();
    return q;
}

SymScalar PolynomialGCD(const SymScalar& a, const SymScalar& b)
{
    SymScalar left = a;
    SymScalar right = b;
    if (!left.Node() || !right.Node())
        return SymScalar(1);
    left.MakeUnique();
    right.MakeUnique();
    if (left.ContainsType(RVType::Indeterminate) || right.ContainsType(RVType::Indeterminate))
        return SymScalar(1);
    SymScalar v = BestCommonVariable(left, right);
    if (IsErrorLeaf(v))
        return SymScalar(1);
    return RequiredPolynomialArithmetic().Gcd(left, right, v);
}
