#pragma once

// The value morpher the generated test programs apply to measurements, declared only.

#include "Corvane.h"

class FullSubstituteAndSimplifyMorpher
{
public:
    SymScalar Apply(const SymScalar& value);
};
