// The members of SymScalar that serve the result display and the engine facade: numeric
// approximations, variable values from the document, the tangent form of a sine over a
// cosine, and snapping an angle to a quarter turn.

#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/VariableValues.h"
#include "engine/core/Variables.h"

#include <cmath>
#include <map>
#include <string>

namespace
{
SymScalar RealLeaf(const KRReal& value)
{
    return SymScalar(new RVReal(value));
}

// A plain free variable that takes part in an approximation.
bool IsApproximationVariable(const SymScalar& v)
{
    RValue* node = v.Node();
    if (!node || node->TypeCode() != RVType::Variable)
        return false;
    return !RVVariable::From(node)->IsExcluded();
}

// The numeric value of an expression at the current values of its variables.
KRReal CurrentValueInSymScalarApproximation(const SymScalar& s)
{
    SymScalar copy = s;
    copy.ReevaluateReals();
    return copy.CachedValue();
}
} // namespace

// d := the derivative of f in x; r := (x - x0) * r; the answer is r times d's value at the
// current point, as a real leaf.
SymScalar TaylorTerm(const SymScalar& f, const SymScalar& x, SymScalar& r, SymScalar& d)
{
    SymScalar function = f;
    function.MakeUnique();
    SymScalar variable = x;
    d = function.Derivative(variable);
    d.MakeUnique();
    SymScalar x0 = RealLeaf(x.Node()->NumericValue());
    r = (x - x0) * r;
    return r * RealLeaf(CurrentValueInSymScalarApproximation(d));
}

SymScalar SymScalar::Approximate(int order) const
{
    switch (order)
    {
    case 0:
        return RealLeaf(CachedValue());
    case 1:
        return LinearApproximation();
    case 2:
        return QuadraticApproximation();
    default:
        return *this;
    }
}

SymScalar SymScalar::LinearApproximation() const
{
    SymScalar c = *this;
    if (!c.Node())
        return c;
    c.MakeUnique();
    SymScalarList variables;
    c.DeepVarList(variables, false);
    c.ReevaluateReals();
    SymScalar result = RealLeaf(c.CachedValue());
    for (const SymScalar& v : variables)
    {
        if (!IsApproximationVariable(v))
            continue;
        SymScalar factor(1);
        SymScalar derivative;
        result = result + TaylorTerm(c, v, factor, derivative);
    }
    return result;
}

SymScalar SymScalar::QuadraticApproximation() const
{
    SymScalar c = *this;
    if (!c.Node())
        return c;
    c.MakeUnique();
    SymScalarList variables;
    c.DeepVarList(variables, false);
    c.ReevaluateReals();
    SymScalar result = c.LinearApproximation();
    int count = variables.Count();
    for (int i = 0; i < count; ++i)
    {
        SymScalar x = variables.CopyAt(i);
        if (!IsApproximationVariable(x))
            continue;
        SymScalar dx(1);
        SymScalar first;
        TaylorTerm(c, x, dx, first);
        SymScalar s(0);
        for (int j = i; j < count; ++j)
        {
            SymScalar y = variables.CopyAt(j);
            if (!IsApproximationVariable(y))
                continue;
            SymScalar factor = dx;
            SymScalar second;
            SymScalar term = TaylorTerm(first, y, factor, second);
            s = s + (j == i ? term * RealLeaf(KRReal(0.5)) : term);
        }
        result = result + s;
    }
    return result;
}

SymScalar SymScalar::SetVariableValues(const VariableValues& values)
{
    std::map<std::wstring, KRReal> byName;
    for (int i = 0; i < values.Count(); ++i)
    {
        KRReal value;
        values.GetValue(i, value);
        byName[values.GetName(i).AsString()] = value;
    }
    OrderedSymScalarSet variables;
    VarList(variables);
    SymScalar v;
    while (variables.PopBack(v))
    {
        if (!v.Node() || !v.Node()->IsAnyVariable())
            continue;
        auto found = byName.find(v.Node()->AsString(15));
        if (found == byName.end())
            continue;
        v.ValueAt(v, found->second);
        v.SetValue(found->second);
    }
    ReevaluateReals();
    return *this;
}

SymScalar SymScalar::SinOverCosToTan() const
{
    if (!Node())
        return *this;
    SymScalar numerator;
    SymScalar denominator;
    Node()->SplitFraction(numerator, denominator, false);
    if (!numerator.Node() || !denominator.Node())
        return *this;
    bool negative = false;
    SymScalar coefficient = numerator.Node()->NumericCoefficient();
    if (coefficient.Node() && coefficient.Node()->IsMinusOne())
    {
        numerator = numerator.Node()->AllButLastOperand();
        negative = true;
        if (!numerator.Node())
            return *this;
    }
    int top = numerator.Node()->TypeCode();
    int bottom = denominator.Node()->TypeCode();
    bool sinOverCos = top == RVType::Sin && bottom == RVType::Cos;
    bool cosOverSin = top == RVType::Cos && bottom == RVType::Sin;
    if (!sinOverCos && !cosOverSin)
        return *this;
    SymScalar a = numerator.Node()->GetOperand1();
    CanonicalComparison canonical;
    if (canonical.Compare(a.Node(), denominator.Node()->GetOperand1().Node()) != Order::Equal)
        return *this;
    SymScalar argument = sinOverCos ? a : Pi() / SymScalar(2) - a;
    return tan(negative ? -argument : argument, false);
}

void SymScalar::AssignNearestQuarterTurn()
{
    if (!Node())
        return;
    const double turn = 6.283185307179586;
    const double q = 0.7853981633974483;
    KRReal cached = CachedValue();
    SymScalar e(0);
    // Reduced in one step: adding or taking a turn at a time never ends on an infinite value
    // and takes a turn per step on a huge one. What is not a finite number snaps to 0.
    if (cached.IsFinite())
    {
        double r = std::fmod(cached.value, turn);
        if (r < 0.0)
            r += turn;
        if (r < 7.0 * q)
        {
            if (r > 5.0 * q)
                e = (SymScalar(3) * Pi()) / SymScalar(2);
            else if (r > 3.0 * q)
                e = Pi();
            else if (r > q)
                e = Pi() / SymScalar(2);
        }
    }
    Node()->AssignExpression(e);
}
