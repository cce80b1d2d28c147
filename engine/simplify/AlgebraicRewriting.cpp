#include "engine/simplify/AlgebraicRewriting.h"

#include "engine/algebra/EitherOr.h"
#include "engine/algebra/Inert.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/Sum.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/TypeCodes.h"

namespace
{
SymScalar EvaluatedInAlgebraicRewriting(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

bool IsAbsoluteValue(const SymScalar& factor)
{
    return factor.Node() && factor.Node()->TypeCode() == RVType::Fabs;
}

// 1/|x|: a power with the exponent -1 whose base is an absolute value.
bool IsReciprocalAbsoluteValue(const SymScalar& factor)
{
    PowerRValue* power = PowerRValue::From(factor.Node());
    return power && power->Exponent().Node() && power->Exponent().Node()->IsMinusOne() &&
           IsAbsoluteValue(power->Base());
}

SymScalar NegationInAlgebraicRewriting(const SymScalar& x)
{
    return EvaluatedInAlgebraicRewriting(-x);
}

// Walks a copy made unique and hands it back unevaluated.
template <class Walk>
SymScalar WalkedCopy(const SymScalar& expression)
{
    SymScalar copy = expression;
    if (!copy.Node())
        return copy;
    copy.MakeUnique();
    Walk walk;
    walk.Apply(copy);
    return copy;
}

class InertMarks : public InertMarker
{
public:
    void MakeInert(SymScalar& scalar, int tag) override
    {
        MakeInertFunctional walk(tag);
        walk.Apply(scalar);
    }
    void RemoveInert(SymScalar& scalar, int tag) override
    {
        RemoveInertFunctional walk(tag);
        walk.Apply(scalar);
    }
};
} // namespace

// ---------------------------------------------------------------------------------------
// Inert marks

void MakeInertFunctional::Apply(SymScalar& handle)
{
    if (!handle.Node())
        return;
    NestingGuard level;
    Visit(handle);
    SymScalar keep = handle;
    if (!InertRValue::From(keep.Node()) && keep.Node()->IsPolynomialOperator())
        keep.Node()->Traverse(*this);
}

void MakeInertFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    int code = node->TypeCode();
    bool atom = (code == RVType::Power && !node->IsPolynomialOperator()) || code == RVType::Real ||
                code == RVType::Fabs || code == RVType::Indeterminate;
    if (atom)
        handle = SymScalar(new InertRValue(handle, tag_), handle.CachedValue());
}

void RemoveInertFunctional::Apply(SymScalar& handle)
{
    if (!handle.Node())
        return;
    NestingGuard level;
    if (InertRValue::From(handle.Node()))
    {
        Visit(handle);
        return;
    }
    SymScalar keep = handle;
    if (keep.Node()->IsPolynomialOperator())
        keep.Node()->Traverse(*this);
}

void RemoveInertFunctional::Visit(SymScalar& handle)
{
    InertRValue* inert = InertRValue::From(handle.Node());
    if (inert && inert->Tag() == tag_)
    {
        SymScalar operand = inert->Operand();
        handle = operand;
    }
}

void RegisterInertMarks()
{
    // Stateless, so one instance serves every thread.
    static InertMarks marks;
    RegisterInertMarker(&marks);
}

// ---------------------------------------------------------------------------------------
// Powers and products

void ExpandFractionalPowersFunctional::Visit(SymScalar& handle)
{
    PowerRValue* power = PowerRValue::From(handle.Node());
    if (!power || !SumRValue::From(power->Base().Node()))
        return;
    RVRational* exponent = RVRational::From(power->Exponent().Node());
    short p = 0;
    short q = 0;
    if (!exponent || !exponent->AsSmallFraction(p, q) || q >= p)
        return;
    short r = static_cast<short>(p % q);
    short k = static_cast<short>(p / q);
    SymScalar base = power->Base();
    base.MakeUnique();
    SymScalar whole = pow(base, SymScalar(static_cast<int>(k)));
    SymScalar expanded = whole.Node() ? whole.Node()->Expand() : whole;
    SymScalar root = pow(base, SymScalar(new RVRational(r, q)));
    handle = root.Node()->MultiplyExpanded(expanded);
}

void CombineNegativeRootsFunctional::Visit(SymScalar& handle)
{
    ProductRValue* product = ProductRValue::From(handle.Node());
    if (!product)
        return;
    SymScalar keep = handle;
    SymScalar others(1);
    SymScalarList roots;
    for (const SymScalar& factor : product->Operands())
    {
        if (factor.IsRootOfNegative())
            roots.Append(factor);
        else
            others *= factor;
    }
    int count = roots.Count();
    if (count < 2 || count % 2 != 0)
        return;
    SymScalar combined(1);
    int k = 0;
    for (const SymScalar& root : roots)
    {
        PowerRValue* power = PowerRValue::From(root.Node());
        SymScalar magnitude = sqrt(NegationInAlgebraicRewriting(power->Base()));
        if (power->Exponent().Node()->IsMinusOneHalf())
        {
            combined = combined / magnitude;
            --k;
        }
        else
        {
            combined = combined * magnitude;
            ++k;
        }
    }
    SymScalar result = others * combined;
    if (k % 4 == 2 || k % 4 == -2)
        result = -result;
    result.MakeUnique();
    handle = EvaluatedInAlgebraicRewriting(result);
}

void CombineAbsoluteValuesFunctional::Visit(SymScalar& handle)
{
    ProductRValue* product = ProductRValue::From(handle.Node());
    if (!product)
        return;
    SymScalar keep = handle;
    int count = 0;
    UnaryRValue* model = nullptr;
    for (const SymScalar& factor : product->Operands())
    {
        if (IsAbsoluteValue(factor))
        {
            ++count;
            model = model ? model : dynamic_cast<UnaryRValue*>(factor.Node());
        }
        else if (IsReciprocalAbsoluteValue(factor))
        {
            ++count;
            model = model ? model : dynamic_cast<UnaryRValue*>(PowerRValue::From(factor.Node())->Base().Node());
        }
    }
    if (count < 2 || !model)
        return;
    SymScalar inside(1);
    SymScalar outside(1);
    for (const SymScalar& factor : product->Operands())
    {
        if (IsAbsoluteValue(factor))
            inside = inside * factor.Node()->GetOperand1();
        else if (IsReciprocalAbsoluteValue(factor))
            inside = inside / PowerRValue::From(factor.Node())->Base().Node()->GetOperand1();
        else
            outside = outside * factor;
    }
    // The absolute value is made by the node class of the ones it replaces.
    SymScalar magnitude(model->Rebuild(EvaluatedInAlgebraicRewriting(inside)));
    handle = EvaluatedInAlgebraicRewriting(magnitude * outside);
}

void CombineSqrtFunctional::Visit(SymScalar& handle)
{
    ProductRValue* product = ProductRValue::From(handle.Node());
    if (!product)
        return;
    SymScalar keep = handle;
    int count = 0;
    for (const SymScalar& factor : product->Operands())
        if (factor.IsEvenRoot())
            ++count;
    if (count < 2)
        return;
    SymScalar square(1);
    SymScalar outside(1);
    for (const SymScalar& factor : product->Operands())
    {
        PowerRValue* power = PowerRValue::From(factor.Node());
        if (!power || !factor.IsEvenRoot())
        {
            outside = outside * factor;
            continue;
        }
        RValue* exponent = power->Exponent().Node();
        if (exponent->IsOneHalf())
            square = square * power->Base();
        else if (exponent->IsMinusOneHalf())
            square = square / power->Base();
        else
            square = square * pow(power->Base(), EvaluatedInAlgebraicRewriting(SymScalar(2) * power->Exponent()));
    }
    square = square.Expand();
    handle = EvaluatedInAlgebraicRewriting(sqrt(square) * outside);
}

// ---------------------------------------------------------------------------------------
// Choices

void RemoveEitherOrFunctional::Visit(SymScalar& handle)
{
    if (EitherOrRValue* choice = EitherOrRValue::From(handle.Node()))
    {
        SymScalar picked = choice->Pick();
        handle = picked;
    }
}

void RemoveIfZeroFunctional::Visit(SymScalar& handle)
{
    if (handle.Node() && handle.Node()->TypeCode() == RVType::IfZero)
    {
        SymScalar general = handle.Node()->GetOperand3();
        handle = general;
    }
}

SymScalar RemoveEitherOrStep(const SymScalar& expression)
{
    return WalkedCopy<RemoveEitherOrFunctional>(expression);
}

SymScalar RemoveIfZeroStep(const SymScalar& expression)
{
    return WalkedCopy<RemoveIfZeroFunctional>(expression);
}

namespace
{
// An equation built to stay as it is: the normalising walks leave it alone.
bool IsFixedEquation(const SymScalar& handle)
{
    EqualRValue* equation = EqualRValue::From(handle.Node());
    return equation && !equation->Normalizable();
}
} // namespace

bool FactorLiteFunctional::ShouldDescend(SymScalar& handle)
{
    return !IsFixedEquation(handle);
}

bool RationalSimplifyFunctional::ShouldDescend(SymScalar& handle)
{
    return !IsFixedEquation(handle);
}

void RationalSimplifyFunctional::Visit(SymScalar& handle)
{
    handle = handle.Normalize();
}

void FactorLiteFunctional::Visit(SymScalar& handle)
{
    if (handle.Node() && handle.Node()->TypeCode() == RVType::Sum)
        handle = handle.FactorLite(false, false);
}
