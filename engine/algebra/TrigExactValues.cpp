// The simplification of sine and cosine: exact values at rational multiples of pi, the
// functions of inverse functions, shifts by quarter turns and the sign of the argument.

#include "engine/algebra/FunctionSupport.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"

using namespace function_support;

namespace
{
enum class Trig
{
    Sine,
    Cosine,
};

SymScalar Radian(Trig function, const SymScalar& x)
{
    return function == Trig::Sine ? sin(x, false) : cos(x, false);
}

SymScalar NegationInTrigExactValues(const SymScalar& x)
{
    return NodeEvaluated(-x);
}

// The negation of an argument, simplified through: the negation of a sum reaches every term.
SymScalar NegatedArgument(const SymScalar& x)
{
    return Evaluated(-x);
}

SymScalar SqrtInTrigExactValues(int n)
{
    return sqrt(SymScalar(n));
}

// The numerator's first factor carries the sign: -sqrt(3)/2 is (-(sqrt(3)))/2.
SymScalar Signed(bool negative, const SymScalar& factor)
{
    return negative ? -factor : factor;
}

// sin(m/den · pi) for 0 < m <= den/2, m coprime to den, den in the table; false otherwise.
bool FirstQuadrantSine(int m, int den, bool negative, SymScalar& value)
{
    auto quotient = [&](const SymScalar& numerator, int denominator) {
        value = Evaluated(numerator / SymScalar(denominator));
        return true;
    };
    switch (den * 100 + m)
    {
    case 201:
        value = SymScalar(negative ? -1 : 1);
        return true;
    case 301:
        return quotient(Signed(negative, SqrtInTrigExactValues(3)), 2);
    case 401:
        return quotient(Signed(negative, SqrtInTrigExactValues(2)), 2);
    case 501:
        return quotient(Signed(negative, sqrt(SymScalar(2) * (SymScalar(5) - SqrtInTrigExactValues(5)))), 4);
    case 502:
        return quotient(Signed(negative, sqrt(SymScalar(2) * (SymScalar(5) + SqrtInTrigExactValues(5)))), 4);
    case 601:
        value = SymScalar(new RVRational(negative ? -1 : 1, 2));
        return true;
    case 801:
        return quotient(Signed(negative, sqrt(SymScalar(2) - SqrtInTrigExactValues(2))), 2);
    case 803:
        return quotient(Signed(negative, sqrt(SymScalar(2) + SqrtInTrigExactValues(2))), 2);
    case 1001:
        return quotient(Signed(negative, SqrtInTrigExactValues(5) - SymScalar(1)), 4);
    case 1003:
        return quotient(Signed(negative, SqrtInTrigExactValues(5) + SymScalar(1)), 4);
    case 1201:
        return quotient(Signed(negative, SqrtInTrigExactValues(2)) * (SqrtInTrigExactValues(3) - SymScalar(1)), 4);
    case 1205:
        return quotient(Signed(negative, SqrtInTrigExactValues(2)) * (SqrtInTrigExactValues(3) + SymScalar(1)), 4);
    default:
        return false;
    }
}

bool IsTableDenominator(int den)
{
    switch (den)
    {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 10: case 12:
        return true;
    default:
        return false;
    }
}

// sin(num/den · pi), 0 <= num < 2·den; false when the table has no row for it.
bool SineOfMultiple(int num, int den, SymScalar& value)
{
    if (den == 1)
    {
        value = SymScalar(0);
        return true;
    }
    // sin(t + pi) = -sin(t), sin(pi - t) = sin(t).
    bool negative = num >= den;
    int m = negative ? num - den : num;
    if (m == 0)
        return false;
    if (2 * m > den)
        m = den - m;
    return FirstQuadrantSine(m, den, negative, value);
}

int Gcd(int a, int b)
{
    while (b != 0)
    {
        int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The exact value of the function at num/den · pi (num reduced into [0, 2·den)).
bool ExactValue(Trig function, int num, int den, SymScalar& value)
{
    if (!IsTableDenominator(den) || Gcd(num, den) != 1)
        return false;
    if (function == Trig::Sine)
        return SineOfMultiple(num, den, value);
    // cos(t) = sin(t + pi/2): (2·num + den) / (2·den), reduced.
    int n = 2 * num + den;
    int d = 2 * den;
    int g = Gcd(n, d);
    n /= g;
    d /= g;
    n %= 2 * d;
    return SineOfMultiple(n, d, value);
}

// The function of an inverse trigonometric node; false for any other argument.
bool OfInverse(Trig function, const SymScalar& x, SymScalar& value)
{
    auto oneMinusSquare = [](const SymScalar& y) { return sqrt(SymScalar(1) - pow(y, SymScalar(2))); };
    // An inverse in degrees gives no radian angle to take the function of.
    if (auto* inverse = dynamic_cast<InverseTrigonometricRValue*>(x.Node()); inverse && inverse->InDegrees())
        return false;
    if (ASinRValue* inverse = ASinRValue::From(x.Node()))
    {
        SymScalar y = inverse->Operand();
        value = function == Trig::Sine ? y : oneMinusSquare(y);
        return true;
    }
    if (ACosRValue* inverse = ACosRValue::From(x.Node()))
    {
        SymScalar y = inverse->Operand();
        value = function == Trig::Sine ? Evaluated(oneMinusSquare(y)) : y;
        return true;
    }
    if (ATanRValue* inverse = ATanRValue::From(x.Node()))
    {
        SymScalar y = inverse->Operand();
        SymScalar root = sqrt(SymScalar(1) + pow(y, SymScalar(2)));
        value = Evaluated((function == Trig::Sine ? y : SymScalar(1)) / root);
        return true;
    }
    return false;
}

// Steps 4 to 6 of the simplification, in radians, on an evaluated argument.
SymScalar SimplifyRadian(Trig function, const SymScalar& argument)
{
    NestingGuard level;
    SymScalar y = argument;
    int code = 0;
    if (y.Node())
        y = y.Node()->RemovePiMultiples(code, 0);
    Trig other = function == Trig::Sine ? Trig::Cosine : Trig::Sine;
    switch (code)
    {
    case 2:
        return NegationInTrigExactValues(NodeEvaluated(Radian(function, y)));
    case 3:
        return function == Trig::Sine ? NodeEvaluated(Radian(other, y)) : NegationInTrigExactValues(NodeEvaluated(Radian(other, y)));
    case 4:
        return function == Trig::Sine ? NegationInTrigExactValues(NodeEvaluated(Radian(other, y))) : NodeEvaluated(Radian(other, y));
    default:
        break;
    }

    short num = 0;
    short den = 0;
    if (y.Node() && y.Node()->AsMultipleOfPi(num, den) && den > 0)
    {
        SymScalar value;
        if (ExactValue(function, num, den, value))
            return value;
        if (!IsTableDenominator(den))
            y = NodeEvaluated(SymScalar(new RVRational(num, den)) * Pi());
    }

    if (LeadingSignNegative(y))
    {
        SymScalar positive = NegatedArgument(y);
        if (function == Trig::Sine)
            return NegationInTrigExactValues(sin(positive, false));
        return cos(positive, false);
    }
    return Radian(function, y);
}

// The whole simplification of a sine or cosine node; `node` is that node.
SymScalar SimplifyInTrigExactValues(Trig function, TrigonometricRValue& node)
{
    SymScalar x = node.Operand();
    if (IsZeroScalar(x))
        return SymScalar(function == Trig::Sine ? 0 : 1);
    if (RVReal* real = RVReal::From(x.Node()))
        return SymScalar(new RVReal(node.ApplyNumeric(real->Value())));
    SymScalar value;
    if (!node.InDegrees())
    {
        if (OfInverse(function, x, value))
            return value;
        return SimplifyRadian(function, x);
    }
    // In degrees the radian argument decides. When nothing came of it, the node stays as it
    // is, in degrees.
    NestingGuard level;
    SymScalar radians = Evaluated(DegreesToRadians(x));
    SymScalar result = SimplifyRadian(function, radians);
    RValue* kept = result.Node();
    bool unchanged = kept && kept->TypeCode() == node.TypeCode() && kept->GetOperand1().Node() == radians.Node();
    return unchanged ? node.Self() : result;
}
} // namespace

SymScalar SinRValue::EvaluateNode()
{
    return SimplifyInTrigExactValues(Trig::Sine, *this);
}

SymScalar CosRValue::EvaluateNode()
{
    return SimplifyInTrigExactValues(Trig::Cosine, *this);
}
