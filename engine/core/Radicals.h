#pragma once

// What the integer leaves need of the factor lists (engine/simplify) to take exact roots:
// |n|^(a/b) written over the prime factors of |n|, each prime to an integer power where b
// divides its exponent and to a reduced rational power otherwise (12^(1/2) as 2*3^(1/2)).
// The engine registers the implementation at start-up (StartEngine).

#include "engine/core/SymScalar.h"

#include <cstdint>

class BigInteger;

class RadicalMaker
{
public:
    virtual ~RadicalMaker() = default;
    // magnitude >= 0, denominator >= 1.
    virtual SymScalar RadicalPower(const BigInteger& magnitude, const BigInteger& numerator,
                                   std::uint16_t denominator) = 0;
};

// Registers the process-wide maker (null unregisters); the caller keeps it alive.
void RegisterRadicalMaker(RadicalMaker* maker);
// The registered maker; stops the program while none is.
RadicalMaker& RequiredRadicalMaker();
