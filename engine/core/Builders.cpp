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
    // The value of the node built, a * b^-1: the reciprocal of zero has no sign.
    return SymScalar(RequiredArithmeticNodeMaker().MakeProduct(a, reciprocal),
                     a.CachedValue() * reciprocal.CachedValue());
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

namespace
{
// A product of unit factors and an operand, in its canonical form: the operand's own factors
// are spliced in beside the unit's, so a pi against a 1/pi or a 180 against a 1/180 already
// there cancels (a degree-mode function of an angle shown in degrees prints its radian
// argument, and that argument came from a radian angle). The unit's number is a rational, a
// number that folds, not a power of 180 that never meets the 180 it should cancel. Only this
// product is simplified; the operand is taken as it comes.
SymScalar UnitConversion(const SymScalar& x, const SymScalar& scale, const SymScalar& ratio)
{
    SymScalar product = scale * x * ratio;
    if (!x.Node() || !product.Node())
        return product;
    return product.Node()->EvaluateNode();
}
}

SymScalar DegreesToRadians(const SymScalar& x)
{
    return UnitConversion(x, Pi(), SymScalar(new RVRational(1, 180)));
}

SymScalar RadiansToDegrees(const SymScalar& x)
{
    return UnitConversion(x, pow(Pi(), SymScalar(-1)), SymScalar(180));
}

namespace
{
SymScalar Function(ElementaryFunction function, const SymScalar& a, const KRReal& value, bool degrees = false)
{
    return SymScalar(RequiredArithmeticNodeMaker().MakeFunction(function, a, degrees), value);
}

KRReal RadiansOf(const KRReal& x, bool degrees)
{
    return degrees ? (x * KRReal(3.141592653589793)) * KRReal(180).Reciprocal() : x;
}
} // namespace

SymScalar log(const SymScalar& a)
{
    return Function(ElementaryFunction::Log, a, log(a.CachedValue()));
}

SymScalar exp(const SymScalar& a)
{
    return Function(ElementaryFunction::Exp, a, exp(a.CachedValue()));
}

SymScalar asin(const SymScalar& a)
{
    return Function(ElementaryFunction::ASin, a, asin(a.CachedValue()));
}

SymScalar acos(const SymScalar& a)
{
    return Function(ElementaryFunction::ACos, a, acos(a.CachedValue()));
}

SymScalar atan(const SymScalar& a)
{
    return Function(ElementaryFunction::ATan, a, atan(a.CachedValue()));
}

SymScalar sinh(const SymScalar& a)
{
    return Function(ElementaryFunction::Sinh, a, sinh(a.CachedValue()));
}

SymScalar cosh(const SymScalar& a)
{
    return Function(ElementaryFunction::Cosh, a, cosh(a.CachedValue()));
}

SymScalar tanh(const SymScalar& a)
{
    return Function(ElementaryFunction::Tanh, a, tanh(a.CachedValue()));
}

SymScalar asinh(const SymScalar& a)
{
    return Function(ElementaryFunction::ASinh, a, asinh(a.CachedValue()));
}

SymScalar acosh(const SymScalar& a)
{
    return Function(ElementaryFunction::ACosh, a, acosh(a.CachedValue()));
}

SymScalar atanh(const SymScalar& a)
{
    return Function(ElementaryFunction::ATanh, a, atanh(a.CachedValue()));
}

SymScalar fabs(const SymScalar& a)
{
    return Function(ElementaryFunction::Fabs, a, fabs(a.CachedValue()));
}

SymScalar floor(const SymScalar& a)
{
    return Function(ElementaryFunction::Floor, a, floor(a.CachedValue()));
}

SymScalar ceil(const SymScalar& a)
{
    return Function(ElementaryFunction::Ceil, a, ceil(a.CachedValue()));
}

SymScalar sin(const SymScalar& a, bool degrees)
{
    return Function(ElementaryFunction::Sin, a, sin(RadiansOf(a.CachedValue(), degrees)), degrees);
}

SymScalar cos(const SymScalar& a, bool degrees)
{
    return Function(ElementaryFunction::Cos, a, cos(RadiansOf(a.CachedValue(), degrees)), degrees);
}

SymScalar tan(const SymScalar& a, bool degrees)
{
    return Function(ElementaryFunction::Tan, a, tan(RadiansOf(a.CachedValue(), degrees)), degrees);
}

SymScalar signum(const SymScalar& a)
{
    return Function(ElementaryFunction::Signum, a, KRReal(a.CachedValue() < KRReal(0) ? -1 : 1));
}

SymScalar atan2(const SymScalar& y, const SymScalar& x)
{
    KRReal yValue = y.Node() ? y.Node()->NumericValue() : y.CachedValue();
    KRReal xValue = x.Node() ? x.Node()->NumericValue() : x.CachedValue();
    return SymScalar(RequiredArithmeticNodeMaker().MakeATan2(y, x), atan2(yValue, xValue));
}

SymScalar PiecewiseIf(const SymScalar& left, const SymScalar& right, const SymScalar& value,
                      const SymScalar& otherwise, int relation)
{
    return SymScalar(RequiredArithmeticNodeMaker().MakePiecewiseIf(left, right, value, otherwise, relation));
}

SymScalar MakeEquation(const SymScalar& left, const SymScalar& right)
{
    return SymScalar(RequiredArithmeticNodeMaker().MakeEquation(left, right, false, true), KRReal(0));
}

SymScalar MakeIfZero(const SymScalar& test, const SymScalar& zeroValue, const SymScalar& generalValue)
{
    return SymScalar(RequiredArithmeticNodeMaker().MakeIfZero(test, zeroValue, generalValue));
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
