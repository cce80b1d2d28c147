#pragma once

// The expansion of sines and cosines of sums and of integer multiples into sines and cosines
// of the parts. The argument node decides the case (RValue::ExpandTrigArgument): a sum hands
// over its last term and the rest, a product with an integer last factor that factor and the
// rest, any other node itself. Everything built here is in radians.

#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TrigExpander.h"

class SinTrigExpander : public TrigExpander
{
public:
    // sin(a)·cos(b) + cos(a)·sin(b), each part expanded again.
    SymScalar ExpandSum(const SymScalar& rest, const SymScalar& last) override;
    // sin(n·x) as a polynomial in sin(x) and cos(x) up to n = 6; beyond, sin(x·n) as it is.
    SymScalar ExpandMultiple(const SymScalar& x, short n) override;
    SymScalar ExpandPlain(const SymScalar& argument) override;
};

class CosTrigExpander : public TrigExpander
{
public:
    // cos(a)·cos(b) - sin(a)·sin(b), each part expanded again.
    SymScalar ExpandSum(const SymScalar& rest, const SymScalar& last) override;
    // The Chebyshev polynomial of cos(x) up to n = 6; beyond, cos(x·n) as it is.
    SymScalar ExpandMultiple(const SymScalar& x, short n) override;
    SymScalar ExpandPlain(const SymScalar& argument) override;
};

// Operands first, then each sine and cosine replaced by its expansion. A sine or cosine in
// degrees is expanded in its radian form, so its value is kept.
class TrigExpandFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
