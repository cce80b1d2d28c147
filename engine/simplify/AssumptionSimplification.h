#pragma once

// Simplification that needs signs: an absolute value, a sign function, an arctangent of a
// tangent, a piecewise node, zero raised to a symbolic power. The branch that holds at the
// figure's current values is taken, and the conditions under which it stays valid are kept
// as assumptions beside the result.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

// Each node once per walk, operands first; definitions of intermediate variables are not
// entered, and nothing inside an integral is changed.
class SimplifyWithAssumptionsFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool ShouldDescend(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

    // The assumptions collected so far, in the order found.
    SymScalarList& Assumptions() { return assumptions_; }

private:
    void Assume(const SymScalar& expression, int kind);

    SymScalarList assumptions_;
};

// The expression simplified at the current values; `found` tells whether any assumption
// with a variable in it was kept, in which case the result carries them.
SymScalar SimplifyUnderAssumptions(const SymScalar& s, bool& found);
