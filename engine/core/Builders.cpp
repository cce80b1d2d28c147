#include "engine/core/Builders.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/Registration.h"
#include "engine/core/Unfinished.h"

void RegisterArithmeticNodeMaker(ArithmeticNodeMaker* maker)
{
    Registration<ArithmeticNodeMaker>::Set(maker);
}

ArithmeticNodeMaker& RequiredArithmeticNodeMaker()
{
    ArithmeticNodeMaker* maker = Registration<ArithmeticNodeMaker>::Get();
    if (!maker)
        Unfinished("the arithmetic builders (no node maker registered: the engine was not started)");
    return *maker;
}

namespace
{
// A handle without a node is neither zero nor one: it stays an operand like any other.
bool IsZero(const SymScalar& a)
{
    return a.Node() && a.Node()->IsZero();
}

bool IsOne(const SymScalar& a)
{
    return a.Node() && a.Node()->IsOne();
}

SymScalar Spliced(NaryRValue* node, const KRReal& value)
{
    SymScalar result(node, value);
    node->Flatten();
    return result;
}
}

SymScalar operator+(const SymScalar& a, const SymScalar& b)
{
    if (IsZero(a))
        return b;
    if (IsZero(b))
        return a;
    return Spliced(RequiredArithmeticNodeMaker().MakeSum(a, b), a.CachedValue() + b.CachedValue());
}

SymScalar operator-(const SymScalar& a, const SymScalar& b)
{
    if (IsZero(a))
        return -b;
    if (IsZero(b))
        return a;
    SymScalar negated = -b;
    return SymScalar(RequiredArithmeticNodeMaker().MakeSum(a, negated), a.CachedValue() - b.CachedValue());
}

SymScalar operator*(const SymScalar& a, const SymScalar& b)
{
    if (IsZero(a) || IsZero(b))
        return SymScalar(0);
    if (IsOne(a))
        return b;
    if (IsOne(b))
        return a;
    return Spliced(RequiredArithmeticNodeMaker().MakeProduct(a, b), a.CachedValue() * b.CachedValue());
}

SymScalar operator/(const SymScalar& a, const SymScalar& b)
{
    if (IsOne(b))
        return a;
    SymScalar reciprocal = pow(b, SymScalar(-1));
    return SymScalar(RequiredArithmeticNodeMaker().MakeProduct(a, reciprocal),
                     a.CachedValue() * b.CachedValue().Reciprocal());
}

SymScalar operator-(const SymScalar& a)
{
    // The cached value goes on the handle only: a negation that hands back an existing
    // variable node must not assign the variable.
    SymScalar negated = a.Node() ? a.Node()->Negated() : a;
    negated.SetCachedValue(-a.CachedValue());
    return negated;
}

SymScalar pow(const SymScalar& base, const SymScalar& exponent)
{
    if (IsZero(exponent))
        return SymScalar(1);
    if (IsOne(exponent))
        return base;
    return SymScalar(RequiredArithmeticNodeMaker().MakePower(base, exponent),
                     pow(base.CachedValue(), exponent.CachedValue()));
}

SymScalar sqrt(const SymScalar& a)
{
    SymScalar half(new RVRational(1, 2), KRReal(0.5));
    return SymScalar(RequiredArithmeticNodeMaker().MakePower(a, half), sqrt(a.CachedValue()));
}

SymScalar Pi()
{
    return SymScalar(new RVPi());
}

SymScalar DegreesToRadians(const SymScalar& x)
{
    return (Pi() * x) / SymScalar(180);
}

SymScalar RadiansToDegrees(const SymScalar& x)
{
    return (SymScalar(180) * x) / Pi();
}

bool SymScalar::operator+=(const SymScalar& b)
{
    *this = *this + b;
    return true;
}

bool SymScalar::operator-=(const SymScalar& b)
{
    *this = *this - b;
    return true;
}

bool SymScalar::operator*=(const SymScalar& b)
{
    *this = *this * b;
    return true;
}
