// The sine and cosine expanders, the walk that applies them, and SymScalar::TrigExpand, which
// lives here rather than with the other walks of the handle because it needs the sine and
// cosine node classes.

#include "engine/algebra/TrigExpansion.h"

#include "engine/algebra/FunctionSupport.h"
#include "engine/algebra/Functions.h"
#include "engine/core/Builders.h"
#include "engine/core/NestingDepth.h"

using namespace function_support;

namespace
{
SymScalar Expanded(const SymScalar& argument, TrigExpander& expander)
{
    return argument.Node() ? argument.Node()->ExpandTrigArgument(expander) : expander.Plain(argument);
}

SymScalar SinOf(const SymScalar& argument, bool degrees)
{
    SinTrigExpander sine(degrees);
    return Expanded(argument, sine);
}

SymScalar CosOf(const SymScalar& argument, bool degrees)
{
    CosTrigExpander cosine(degrees);
    return Expanded(argument, cosine);
}

SymScalar Power(const SymScalar& base, int n)
{
    return pow(base, SymScalar(n));
}

SymScalar Times(int k, const SymScalar& x)
{
    return SymScalar(k) * x;
}
} // namespace

SymScalar SinTrigExpander::Sum(const SymScalar& rest, const SymScalar& last)
{
    NestingGuard level;
    return SinOf(rest, degrees_) * CosOf(last, degrees_) + CosOf(rest, degrees_) * SinOf(last, degrees_);
}

SymScalar SinTrigExpander::Multiple(const SymScalar& x, short n)
{
    SymScalar s = sin(x, degrees_);
    SymScalar c = cos(x, degrees_);
    switch (n)
    {
    case 1:
        return s;
    case 2:
        return Times(2, s) * c;
    case 3:
        return Times(3, s) - Times(4, Power(s, 3));
    case 4:
        return Times(8, Power(c, 3)) * s - Times(4, c) * s;
    case 5:
        return Times(5, s) - Times(20, Power(s, 3)) + Times(16, Power(s, 5));
    case 6:
        return Times(32, Power(c, 5)) * s - Times(32, Power(c, 3)) * s + Times(6, c) * s;
    default:
        return sin(x * SymScalar(n), degrees_);
    }
}

SymScalar SinTrigExpander::Plain(const SymScalar& argument)
{
    return sin(argument, degrees_);
}

SymScalar CosTrigExpander::Sum(const SymScalar& rest, const SymScalar& last)
{
    NestingGuard level;
    return CosOf(rest, degrees_) * CosOf(last, degrees_) - SinOf(rest, degrees_) * SinOf(last, degrees_);
}

SymScalar CosTrigExpander::Multiple(const SymScalar& x, short n)
{
    SymScalar c = cos(x, degrees_);
    switch (n)
    {
    case 1:
        return c;
    case 2:
        return Times(2, Power(c, 2)) - SymScalar(1);
    case 3:
        return Times(4, Power(c, 3)) - Times(3, c);
    case 4:
        return Times(8, Power(c, 4)) - Times(8, Power(c, 2)) + SymScalar(1);
    case 5:
        return Times(16, Power(c, 5)) - Times(20, Power(c, 3)) + Times(5, c);
    case 6:
        return Times(32, Power(c, 6)) - Times(48, Power(c, 4)) + Times(18, Power(c, 2)) - SymScalar(1);
    default:
        return cos(x * SymScalar(n), degrees_);
    }
}

SymScalar CosTrigExpander::Plain(const SymScalar& argument)
{
    return cos(argument, degrees_);
}

void TrigExpandFunctional::Visit(SymScalar& handle)
{
    auto* trig = dynamic_cast<TrigonometricRValue*>(handle.Node());
    bool sine = SinRValue::From(handle.Node()) != nullptr;
    if (!trig || (!sine && !CosRValue::From(handle.Node())))
        return;
    handle = sine ? SinOf(trig->Operand(), trig->InDegrees()) : CosOf(trig->Operand(), trig->InDegrees());
}

SymScalar SymScalar::TrigExpand() const
{
    SymScalar copy = *this;
    if (!copy.Node())
        return copy;
    // The walk replaces operands in place: it works on a private copy of the graph.
    copy.MakeUnique();
    TrigExpandFunctional expand;
    expand.Apply(copy);
    return Evaluated(copy);
}
