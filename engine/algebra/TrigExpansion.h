#pragma once

// The expansion of sines and cosines of sums and of integer multiples into sines and cosines
// of the parts. The argument node decides the case (RValue::ExpandTrigArgument): a sum hands
// over its last term and the rest, a product with an integer last factor that factor and the
// rest, any other node itself. Every identity used holds in degrees as in radians, so an
// expander builds its functions in the mode it is made with: the mode of the node it expands.

#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/TrigExpander.h"

class SinTrigExpander : public TrigExpander
{
public:
    explicit SinTrigExpander(bool degrees = false) : degrees_(degrees) {}

    // sin(a)·cos(b) + cos(a)·sin(b), each part expanded again.
    SymScalar Sum(const SymScalar& rest, const SymScalar& last) override;
    // sin(n·x) as a polynomial in sin(x) and cos(x) up to n = 6; beyond, sin(x·n) as it is.
    SymScalar Multiple(const SymScalar& x, short n) override;
    SymScalar Plain(const SymScalar& argument) override;

private:
    bool degrees_;
};

class CosTrigExpander : public TrigExpander
{
public:
    explicit CosTrigExpander(bool degrees = false) : degrees_(degrees) {}

    // cos(a)·cos(b) - sin(a)·sin(b), each part expanded again.
    SymScalar Sum(const SymScalar& rest, const SymScalar& last) override;
    // The Chebyshev polynomial of cos(x) up to n = 6; beyond, cos(x·n) as it is.
    SymScalar Multiple(const SymScalar& x, short n) override;
    SymScalar Plain(const SymScalar& argument) override;

private:
    bool degrees_;
};

// Operands first, then each sine and cosine replaced by its expansion, in its own mode: a
// sine in degrees of 3·x becomes 3·sin(x) - 4·sin(x)^3 with both sines in degrees.
class TrigExpandFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override;
};
