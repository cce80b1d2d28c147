#include "engine/simplify/AssumptionSimplification.h"

#include "engine/algebra/Assumptions.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/SignFunctions.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"

namespace
{
constexpr double kHalfPiInAssumptionSimplification = 1.5707963267948966;
constexpr double kThreeHalvesPi = 4.71238898038469;

SymScalar EvaluatedInAssumptionSimplification(const SymScalar& s)
{
    return s.Node() ? s.Node()->Evaluate() : s;
}

// The value at the figure's current values, computed afresh.
KRReal CurrentValueInAssumptionSimplification(const SymScalar& s)
{
    SymScalar copy = s;
    return copy.Node() ? copy.ValueAtMany(nullptr, nullptr, 0) : copy.CachedValue();
}

SymScalar HalfPiInAssumptionSimplification()
{
    return Pi() / SymScalar(2);
}

SymScalar ThreeHalvesPi()
{
    return SymScalar(3) * Pi() / SymScalar(2);
}

SymScalar Unique(const SymScalar& s)
{
    SymScalar copy = s;
    copy.MakeUnique();
    return copy;
}

bool IsTheNumberZero(const SymScalar& s)
{
    RValue* node = s.Node();
    return node && node->IsNumber() && s.IsZero();
}
} // namespace

bool SimplifyWithAssumptionsFunctional::ShouldDescend(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (node && (node->TypeCode() == RVType::Integral || node->TypeCode() == RVType::IndefiniteIntegral))
        return false;
    return ConservativeRecurseFirstSymScalarFunctional::ShouldDescend(handle);
}

void SimplifyWithAssumptionsFunctional::Assume(const SymScalar& expression, int kind)
{
    assumptions_.Append(SymScalar(new RVAssumption(Unique(expression), kind)));
}

void SimplifyWithAssumptionsFunctional::Visit(SymScalar& s)
{
    if (RVExpressionWithAssumptions* carried = RVExpressionWithAssumptions::From(s.Node()))
    {
        assumptions_.AppendAll(carried->Assumptions());
        SymScalar result = carried->Result();
        s = result;
    }
    RValue* node = s.Node();
    if (!node)
        return;
    switch (node->TypeCode())
    {
    case RVType::Fabs:
    case RVType::Signum: {
        const SymScalar x = static_cast<UnaryRValue*>(node)->Operand();
        const bool negative = CurrentValueInAssumptionSimplification(x) < KRReal(0);
        Assume(x, negative ? 1 : 0);
        if (node->TypeCode() == RVType::Fabs)
            s = negative ? EvaluatedInAssumptionSimplification(-x) : EvaluatedInAssumptionSimplification(x);
        else
            s = SymScalar(negative ? -1 : 1);
        return;
    }
    case RVType::Power: {
        PowerRValue* power = PowerRValue::From(node);
        if (!IsTheNumberZero(power->Base()))
            return;
        const SymScalar exponent = power->Exponent();
        if (CurrentValueInAssumptionSimplification(exponent) > KRReal(0))
        {
            Assume(exponent, 0);
            s = SymScalar(0);
        }
        return;
    }
    case RVType::ATan: {
        if (auto* inverse = dynamic_cast<InverseTrigonometricRValue*>(node); inverse && inverse->InDegrees())
            return;
        const SymScalar t = static_cast<UnaryRValue*>(node)->Operand().SinOverCosToTan();
        TanRValue* tangent = TanRValue::From(t.Node());
        if (!tangent)
            return;
        const SymScalar u = tangent->Operand();
        const KRReal v = CurrentValueInAssumptionSimplification(u);
        if (v > KRReal(kHalfPiInAssumptionSimplification))
        {
            if (!(v < KRReal(kThreeHalvesPi)))
                return;
            Assume(u - HalfPiInAssumptionSimplification(), 0);
            Assume(ThreeHalvesPi() - u, 0);
            s = EvaluatedInAssumptionSimplification(u - Pi());
        }
        else if (v < KRReal(-kHalfPiInAssumptionSimplification))
        {
            if (!(v > KRReal(-kThreeHalvesPi)))
                return;
            Assume(u + ThreeHalvesPi(), 0);
            Assume(-HalfPiInAssumptionSimplification() - u, 0);
            s = EvaluatedInAssumptionSimplification(u + Pi());
        }
        else
        {
            Assume(u + HalfPiInAssumptionSimplification(), 0);
            Assume(HalfPiInAssumptionSimplification() - u, 0);
            s = EvaluatedInAssumptionSimplification(u);
        }
        return;
    }
    case RVType::Piecewise: {
        SymScalar value;
        SymScalar condition;
        if (!PiecewiseRValue::From(node)->ActivePiece(value, condition))
            return;
        assumptions_.Append(condition);
        s = EvaluatedInAssumptionSimplification(Unique(value));
        return;
    }
    default:
        return;
    }
}

SymScalar SimplifyUnderAssumptions(const SymScalar& s, bool& found)
{
    found = false;
    SymScalar t = Unique(s);
    SimplifyWithAssumptionsFunctional walk;
    walk.Apply(t);
    t = EvaluatedInAssumptionSimplification(t);
    SymScalarList& collected = walk.Assumptions();
    if (collected.Count() == 0)
        return t;
    collected.MakeEachUnique();
    for (SymScalar& assumption : collected)
    {
        if (RVAssumption* condition = RVAssumption::From(assumption.Node()))
            condition->Simplify();
    }
    SymScalarList kept;
    SymScalar assumption;
    while (collected.PopFront(assumption))
    {
        OrderedSymScalarList variables;
        assumption.VarList(variables);
        if (variables.Count() == 0 || kept.Contains(assumption))
            continue;
        kept.Append(assumption);
    }
    if (kept.Count() == 0)
        return t;
    found = true;
    return SymScalar(new RVExpressionWithAssumptions(t, kept));
}
