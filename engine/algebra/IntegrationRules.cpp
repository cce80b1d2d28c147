// The antiderivative finder: a fixed table chosen by the integrand's top-level kind, not a
// search. Simple functions of an argument linear in x go to one-rule generators; products of
// two factors go to integration by parts and two special forms; powers of quadratics have
// closed forms for the exponents -1, 1/2 and -1/2. A depth counter stops runaway recursion.

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PolynomialOperations.h"

namespace
{
constexpr int kMaxIntegrationDepth = 5;

SymScalar EvaluatedInIntegrationRules(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

bool SameNodeInIntegrationRules(const SymScalar& a, const SymScalar& b)
{
    if (!a.Node() || !b.Node())
        return false;
    CanonicalComparison comparison;
    return a.Node()->CompareWith(b.Node(), comparison) == Order::Equal;
}

int TypeOfInIntegrationRules(const SymScalar& s)
{
    return s.Node() ? s.Node()->TypeCode() : -1;
}

SymScalar HalfInIntegrationRules()
{
    return SymScalar(new RVRational(1, 2));
}

// The coefficient of x and the constant term of an expression linear in x.
void LinearCoefficients(const SymScalar& u, const SymScalar& x, SymScalar& slope, SymScalar& constant)
{
    slope = EvaluatedInIntegrationRules(u.Derivative(x));
    constant = EvaluatedInIntegrationRules(u.Substitute(x, SymScalar(0), IntermediateVariables::Rewrite));
}

bool IsTrigInRadians(const SymScalar& s)
{
    auto* trig = dynamic_cast<TrigonometricRValue*>(s.Node());
    return trig && !trig->InDegrees();
}

KRReal RealOf(const SymScalar& s)
{
    return s.Node() ? s.Node()->NumericValue() : KRReal(0);
}

// (B B) - ((4 A) C)
SymScalar Discriminant(const SymScalar& a, const SymScalar& b, const SymScalar& c)
{
    return b * b - (SymScalar(4) * a) * c;
}

// The coefficients of x^2, x and 1 of the expression as a polynomial in x, evaluated.
void QuadraticCoefficients(const SymScalar& expression, const SymScalar& x, SymScalar& a, SymScalar& b,
                           SymScalar& c)
{
    SymScalar first = EvaluatedInIntegrationRules(expression.Derivative(x));
    SymScalar second = EvaluatedInIntegrationRules(first.Derivative(x));
    SymScalar zero(0);
    c = EvaluatedInIntegrationRules(expression.Substitute(x, zero, IntermediateVariables::Rewrite));
    b = EvaluatedInIntegrationRules(first.Substitute(x, zero, IntermediateVariables::Rewrite));
    a = EvaluatedInIntegrationRules(second / SymScalar(2));
}
} // namespace

bool IndefiniteIntegralRValue::IndefiniteIntegralGenerator::IntegrateNonlinear(const SymScalar&, const SymScalar&,
                                                                             SymScalar&)
{
    return false;
}

// ---------------------------------------------------------------------------------------
// The generators

class IndefiniteIntegralRValue::LogIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return u * log(u) - u; }
    SymScalar FunctionValue(const SymScalar& u) override { return log(u); }
};

class IndefiniteIntegralRValue::ExpIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return exp(u); }
    SymScalar FunctionValue(const SymScalar& u) override { return exp(u); }
};

class IndefiniteIntegralRValue::SinIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return -cos(u); }
    SymScalar FunctionValue(const SymScalar& u) override { return sin(u); }
};

class IndefiniteIntegralRValue::CosIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return sin(u); }
    SymScalar FunctionValue(const SymScalar& u) override { return cos(u); }
};

class IndefiniteIntegralRValue::TanIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    // The cosine is negative on half the domain: its absolute value keeps the logarithm real.
    SymScalar Antiderivative(const SymScalar& u) override { return -log(fabs(cos(u))); }
    SymScalar FunctionValue(const SymScalar& u) override { return tan(u); }
};

class IndefiniteIntegralRValue::SinhIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return cosh(u); }
    SymScalar FunctionValue(const SymScalar& u) override { return sinh(u); }
};

class IndefiniteIntegralRValue::CoshIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return sinh(u); }
    SymScalar FunctionValue(const SymScalar& u) override { return cosh(u); }
};

class IndefiniteIntegralRValue::AsinIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return u * asin(u) + sqrt(SymScalar(1) - u * u); }
    SymScalar FunctionValue(const SymScalar& u) override { return asin(u); }
};

class IndefiniteIntegralRValue::AcosIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override { return u * acos(u) - sqrt(SymScalar(1) - u * u); }
    SymScalar FunctionValue(const SymScalar& u) override { return acos(u); }
};

class IndefiniteIntegralRValue::AtanIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    SymScalar Antiderivative(const SymScalar& u) override
    {
        return u * atan(u) - log(SymScalar(1) + u * u) / SymScalar(2);
    }
    SymScalar FunctionValue(const SymScalar& u) override { return atan(u); }
};

class IndefiniteIntegralRValue::ExponentIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    explicit ExponentIndefiniteIntegralGenerator(const SymScalar& base) : Base(base) {}
    SymScalar Antiderivative(const SymScalar& u) override { return pow(Base, u) / log(Base); }
    SymScalar FunctionValue(const SymScalar& u) override { return pow(Base, u); }

    SymScalar Base;
};

// F' applied to u integrates to F applied to u.
class IndefiniteIntegralRValue::DerivativeFunctionIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    explicit DerivativeFunctionIntegralGenerator(const SymFunction& function) : Function(function) {}
    SymScalar Antiderivative(const SymScalar& u) override { return SymScalar(new FunctionApplication(Function, u)); }
    SymScalar FunctionValue(const SymScalar& u) override
    {
        return SymScalar(new FunctionApplication(Function->Derivative(), u));
    }

    // The user function whose derivative is integrated.
    SymFunction Function;
};

class IndefiniteIntegralRValue::QuadraticIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    QuadraticIntegralGenerator(const SymScalar& a, const SymScalar& b, const SymScalar& c) : A(a), B(b), C(c) {}

    SymScalar Antiderivative(const SymScalar&) override { return SymScalar(0); }
    SymScalar FunctionValue(const SymScalar&) override { return SymScalar(0); }

    virtual SymScalar IntegratePower(const SymScalar&, bool& ok)
    {
        ok = false;
        return SymScalar(0);
    }
    virtual SymScalar IntegrateReciprocalPower(const SymScalar&, bool& ok)
    {
        ok = false;
        return SymScalar(0);
    }
    virtual SymScalar ReciprocalPower(const SymScalar&) { return SymScalar(0); }
    virtual SymScalar IntegrateDerivativeTimesPower(const SymScalar&) { return SymScalar(0); }
    // x Q^p = (Q' Q^p - B Q^p) / (2 A).
    virtual SymScalar IntegrateXTimesPower(const SymScalar& x, bool& ok)
    {
        SymScalar power = IntegratePower(x, ok);
        return (SymScalar(1) / (SymScalar(2) * A)) * (IntegrateDerivativeTimesPower(x) - B * power);
    }

    SymScalar Q(const SymScalar& x) const { return (A * pow(x, SymScalar(2)) + B * x) + C; }

    SymScalar A;
    SymScalar B;
    SymScalar C;
};

class IndefiniteIntegralRValue::PowerMinusOneQuadraticIntegralGenerator : public QuadraticIntegralGenerator
{
public:
    using QuadraticIntegralGenerator::QuadraticIntegralGenerator;

    SymScalar IntegratePower(const SymScalar& x, bool& ok) override
    {
        ok = true;
        SymScalar delta = Discriminant(A, B, C);
        SymScalar linear = SymScalar(2) * x * A + B;
        // A double root: 1/(A (x - r)^2) integrates to -1/(A (x - r)) = -2/(2 A x + B); the
        // logarithmic form would divide by sqrt(0).
        if (EvaluatedInIntegrationRules(delta).IsZero())
            return SymScalar(-2) / linear;
        KRReal numericDelta = RealOf(B) * RealOf(B) - (KRReal(4) * RealOf(A)) * RealOf(C);
        if (numericDelta < KRReal(0))
        {
            SymScalar root = sqrt(-delta);
            return SymScalar(2) * atan(linear / root) / root;
        }
        SymScalar root = sqrt(delta);
        // Either side may be negative between or beyond the roots.
        return (log(fabs(linear - root)) - log(fabs(linear + root))) / root;
    }
    SymScalar IntegrateReciprocalPower(const SymScalar& x, bool& ok) override
    {
        ok = true;
        return A * pow(x, SymScalar(3)) / SymScalar(3) + B * pow(x, SymScalar(2)) / SymScalar(2) + C * x;
    }
    SymScalar ReciprocalPower(const SymScalar& x) override { return Q(x); }
    SymScalar IntegrateDerivativeTimesPower(const SymScalar& x) override { return log(fabs(Q(x))); }
};

class IndefiniteIntegralRValue::PowerHalfOrMinusHalfQuadraticIntegralGenerator : public QuadraticIntegralGenerator
{
public:
    PowerHalfOrMinusHalfQuadraticIntegralGenerator(const SymScalar& a, const SymScalar& b, const SymScalar& c,
                                                   bool minusHalf)
        : QuadraticIntegralGenerator(a, b, c), MinusHalf(minusHalf)
    {
    }

    SymScalar IntegratePower(const SymScalar& x, bool& ok) override
    {
        return MinusHalf ? IntegrateReciprocalSqrt(x, ok) : IntegrateSqrt(x, ok);
    }
    SymScalar IntegrateReciprocalPower(const SymScalar& x, bool& ok) override
    {
        return MinusHalf ? IntegrateSqrt(x, ok) : IntegrateReciprocalSqrt(x, ok);
    }
    SymScalar ReciprocalPower(const SymScalar& x) override { return MinusHalf ? Sqrt(x) : ReciprocalSqrt(x); }
    SymScalar IntegrateDerivativeTimesPower(const SymScalar& x) override
    {
        if (MinusHalf)
            return SymScalar(2) * pow(Q(x), HalfInIntegrationRules());
        return SymScalar(new RVRational(2, 3)) * pow(Q(x), SymScalar(new RVRational(3, 2)));
    }

    SymScalar IntegrateSqrt(const SymScalar& x, bool& ok)
    {
        ok = true;
        SymScalar delta = Discriminant(A, B, C);
        if (fabs(RealOf(delta)) < KRReal(1e-8))
        {
            delta = EvaluatedInIntegrationRules(delta);
            if (delta.IsZero())
            {
                ok = false;
                return SymScalar(0);
            }
        }
        SymScalar h = (-(SymScalar(4) * A)) / delta;
        SymScalar inner = IntegrateReciprocalSqrt(x, ok);
        return ((SymScalar(2) * A * x + B) * sqrt(Q(x))) / (SymScalar(4) * A) + inner / (SymScalar(2) * h);
    }
    SymScalar IntegrateReciprocalSqrt(const SymScalar& x, bool& ok)
    {
        ok = true;
        SymScalar delta = Discriminant(A, B, C);
        if (!(RealOf(A) > KRReal(0)) && !(fabs(RealOf(delta)) < KRReal(1e-8)))
            return asin((-(SymScalar(2) * A) * x - B) / sqrt(delta)) / sqrt(-A);
        SymScalar rootA = sqrt(A);
        return log(sqrt(Q(x)) + rootA * x + B / (SymScalar(2) * rootA)) / rootA;
    }
    SymScalar Sqrt(const SymScalar& x) { return pow(Q(x), HalfInIntegrationRules()); }
    SymScalar ReciprocalSqrt(const SymScalar& x) { return pow(Q(x), -HalfInIntegrationRules()); }

    bool MinusHalf;
};

class IndefiniteIntegralRValue::PowerIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator
{
public:
    explicit PowerIndefiniteIntegralGenerator(const SymScalar& exponent) : Exponent(exponent) {}

    SymScalar Antiderivative(const SymScalar& u) override
    {
        // The argument may be negative: the logarithm takes its absolute value.
        if (Exponent.Node() && Exponent.Node()->IsMinusOne())
            return log(fabs(u));
        SymScalar raised = Exponent + SymScalar(1);
        return pow(u, raised) / raised;
    }
    SymScalar FunctionValue(const SymScalar& u) override { return pow(u, Exponent); }
    bool IntegrateNonlinear(const SymScalar& u, const SymScalar& x, SymScalar& result) override
    {
        if (!u.IsPolynomialOfDegree(x, 2) || !Exponent.Node())
            return false;
        SymScalar a, b, c;
        QuadraticCoefficients(u, x, a, b, c);
        bool ok = false;
        RValue* n = Exponent.Node();
        if (n->IsMinusOne())
        {
            PowerMinusOneQuadraticIntegralGenerator generator(a, b, c);
            result = generator.IntegratePower(x, ok);
        }
        else if (n->IsOneHalf() || n->IsMinusOneHalf())
        {
            PowerHalfOrMinusHalfQuadraticIntegralGenerator generator(a, b, c, n->IsMinusOneHalf());
            result = generator.IntegratePower(x, ok);
        }
        return ok;
    }

    SymScalar Exponent;
};

// ---------------------------------------------------------------------------------------
// The steps

SymScalar IndefiniteIntegralRValue::Integrate(int depth)
{
    if (depth > kMaxIntegrationDepth)
        return Self();
    NestingGuard level;
    const SymScalar& f = Integrand();
    const SymScalar& x = Variable();
    if (!f.Node())
        return Self();
    if (!f.Contains(x, true))
        return f * x;
    // The rules of the inverse functions are the radian ones; an angle in degrees is left alone.
    if (auto* inverse = dynamic_cast<InverseTrigonometricRValue*>(f.Node()); inverse && inverse->InDegrees())
        return Self();
    switch (f.Node()->TypeCode())
    {
    case RVType::Sum:
        return IntegrateSum(depth);
    case RVType::Product:
        return IntegrateProduct(depth);
    case RVType::Power:
        return IntegratePowerIntegrand();
    case RVType::Log:
    {
        LogIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::Exp:
    {
        ExpIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::Sin:
    case RVType::Cos:
    case RVType::Tan:
    {
        // The rules are the radian ones; an angle in degrees is left alone.
        if (!IsTrigInRadians(f))
            return Self();
        SinIndefiniteIntegralGenerator sine;
        CosIndefiniteIntegralGenerator cosine;
        TanIndefiniteIntegralGenerator tangent;
        int kind = f.Node()->TypeCode();
        if (kind == RVType::Sin)
            return ApplyGenerator(sine);
        if (kind == RVType::Cos)
            return ApplyGenerator(cosine);
        return ApplyGenerator(tangent);
    }
    case RVType::Sinh:
    {
        SinhIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::Cosh:
    {
        CoshIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::ASin:
    {
        AsinIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::ACos:
    {
        AcosIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::ATan:
    {
        AtanIndefiniteIntegralGenerator g;
        return ApplyGenerator(g);
    }
    case RVType::FunctionApplication:
    {
        FunctionApplication* application = FunctionApplication::From(f.Node());
        SymFunction applied = application ? application->Function() : SymFunction();
        if (applied && applied->Kind() == FunctionKind::Derivative && SameNodeInIntegrationRules(application->Operand(), x))
        {
            SymFunction differentiated = static_cast<SymDerivativeFunction*>(applied.Get())->Differentiated();
            if (differentiated)
            {
                DerivativeFunctionIntegralGenerator g(differentiated);
                return ApplyGenerator(g);
            }
        }
        if (SameNodeInIntegrationRules(f, x))
            return pow(x, SymScalar(2)) / SymScalar(2);
        return Self();
    }
    default:
        if (SameNodeInIntegrationRules(f, x))
            return pow(x, SymScalar(2)) / SymScalar(2);
        return Self();
    }
}

SymScalar IndefiniteIntegralRValue::ApplyGenerator(IndefiniteIntegralGenerator& generator)
{
    const SymScalar& x = Variable();
    RValue* f = Integrand().Node();
    SymScalar u = dynamic_cast<ExponentIndefiniteIntegralGenerator*>(&generator) ? f->GetOperand2()
                                                                                  : f->GetOperand1();
    if (u.IsLinearIn(x))
    {
        SymScalar slope, constant;
        LinearCoefficients(u, x, slope, constant);
        if (slope.IsZero())
            return generator.FunctionValue(constant) * x;
        return generator.Antiderivative(u) / slope;
    }
    SymScalar result;
    if (generator.IntegrateNonlinear(u, x, result))
        return result;
    return Self();
}

SymScalar IndefiniteIntegralRValue::IntegrateSum(int depth)
{
    if (TypeOfInIntegrationRules(Integrand()) != RVType::Sum)
        return Self();
    auto* sum = static_cast<NaryRValue*>(Integrand().Node());
    SymScalar total(0);
    for (const SymScalar& term : sum->Operands())
    {
        IndefiniteIntegralRValue* piece = new IndefiniteIntegralRValue(term, Variable());
        SymScalar held(piece);
        total = total + piece->Integrate(depth);
    }
    return total.Node() ? total.Node()->EvaluateNode() : total;
}

SymScalar IndefiniteIntegralRValue::IntegrateProduct(int depth)
{
    const SymScalar& x = Variable();
    auto* product = static_cast<NaryRValue*>(Integrand().Node());
    SymScalar constant(1);
    SymScalar dependent(1);
    for (const SymScalar& factor : product->Operands())
    {
        if (factor.Contains(x, true))
            dependent = dependent * factor;
        else
            constant = constant * factor;
    }
    if (constant.IsOne())
    {
        SymScalar result;
        if (IntegrateTwoFactors(dependent, result, depth))
            return result;
        return Self();
    }
    auto* rest = new IndefiniteIntegralRValue(dependent, x);
    SymScalar held(rest);
    SymScalar total = constant * rest->Integrate(depth);
    return total.Node() ? total.Node()->EvaluateNode() : total;
}

bool IndefiniteIntegralRValue::IntegrateTwoFactors(const SymScalar& product, SymScalar& result, int depth)
{
    if (TypeOfInIntegrationRules(product) != RVType::Product)
        return false;
    const SymScalarList& factors = static_cast<NaryRValue*>(product.Node())->Operands();
    if (factors.Count() != 2)
        return false;
    auto it = factors.begin();
    SymScalar a = *it;
    ++it;
    SymScalar b = *it;
    const SymScalar& x = Variable();
    bool aIsPowerOfX = a.Node()->IsPowerOf(x);
    if (b.Node()->IsPowerOf(x))
    {
        if (SameNodeInIntegrationRules(b, x) && TypeOfInIntegrationRules(a) == RVType::Power && IntegrateXTimesQuadraticPower(a, result))
            return true;
        return IntegrateByParts(b, a, result, depth);
    }
    if (!aIsPowerOfX)
    {
        auto isTrig = [](const SymScalar& s) {
            return (TypeOfInIntegrationRules(s) == RVType::Sin || TypeOfInIntegrationRules(s) == RVType::Cos) && IsTrigInRadians(s);
        };
        if (TypeOfInIntegrationRules(a) == RVType::Exp && isTrig(b))
            return IntegrateExpTimesTrig(a, b, result);
        if (isTrig(a) && TypeOfInIntegrationRules(b) == RVType::Exp)
            return IntegrateExpTimesTrig(b, a, result);
        return false;
    }
    if (SameNodeInIntegrationRules(a, x) && TypeOfInIntegrationRules(b) == RVType::Power && IntegrateXTimesQuadraticPower(b, result))
        return true;
    return IntegrateByParts(a, b, result, depth);
}

bool IndefiniteIntegralRValue::IntegrateByParts(const SymScalar& u, const SymScalar& dv, SymScalar& result,
                                                int depth)
{
    const SymScalar& x = Variable();
    SymScalar du = u.Derivative(x);
    auto* first = new IndefiniteIntegralRValue(dv, x);
    SymScalar heldFirst(first);
    SymScalar v = first->Integrate(depth + 1);
    SymScalar w = EvaluatedInIntegrationRules(du * v);
    auto* second = new IndefiniteIntegralRValue(w, x);
    SymScalar heldSecond(second);
    SymScalar rest = second->Integrate(depth + 1);
    SymScalar whole = u * v - rest;
    result = EvaluatedInIntegrationRules(whole);
    return !whole.ContainsType(RVType::IndefiniteIntegral);
}

bool IndefiniteIntegralRValue::IntegrateExpTimesTrig(const SymScalar& exponential, const SymScalar& trig,
                                                     SymScalar& result)
{
    const SymScalar& x = Variable();
    if (TypeOfInIntegrationRules(exponential) != RVType::Exp || (TypeOfInIntegrationRules(trig) != RVType::Sin && TypeOfInIntegrationRules(trig) != RVType::Cos))
        return false;
    SymScalar p = exponential.Node()->GetOperand1();
    SymScalar q = trig.Node()->GetOperand1();
    if (!p.IsLinearIn(x) || !q.IsLinearIn(x))
        return false;
    SymScalar a1, a0, b1, b0;
    LinearCoefficients(p, x, a1, a0);
    LinearCoefficients(q, x, b1, b0);
    SymScalar d = pow(a1, SymScalar(2)) + pow(b1, SymScalar(2));
    SymScalar other = TypeOfInIntegrationRules(trig) == RVType::Sin ? -cos(q) : sin(q);
    result = (a1 / d) * exponential * trig + (b1 / d) * exponential * other;
    return true;
}

SymScalar IndefiniteIntegralRValue::IntegratePowerIntegrand()
{
    const SymScalar& x = Variable();
    RValue* f = Integrand().Node();
    SymScalar base = f->GetOperand1();
    SymScalar exponent = f->GetOperand2();
    if (exponent.Contains(x, true))
    {
        if (base.Contains(x, true))
            return Self();
        ExponentIndefiniteIntegralGenerator generator(base);
        return ApplyGenerator(generator);
    }
    PowerIndefiniteIntegralGenerator generator(exponent);
    return ApplyGenerator(generator);
}

bool IndefiniteIntegralRValue::IntegrateXTimesQuadraticPower(const SymScalar& power, SymScalar& result)
{
    if (TypeOfInIntegrationRules(power) != RVType::Power)
        return false;
    SymScalar q = power.Node()->GetOperand1();
    RValue* p = power.Node()->GetOperand2().Node();
    if (!p || !(p->IsOneHalf() || p->IsMinusOneHalf()))
        return false;
    const SymScalar& x = Variable();
    if (!q.IsPolynomialOfDegree(x, 2))
        return false;
    SymScalar a, b, c;
    QuadraticCoefficients(q, x, a, b, c);
    PowerHalfOrMinusHalfQuadraticIntegralGenerator generator(a, b, c, p->IsMinusOneHalf());
    bool ok = false;
    result = generator.IntegrateXTimesPower(x, ok);
    return ok;
}
