#pragma once

// The staged simplifier stands above the kernel and the algebra: SymScalar::Simplify and the
// simplify request reach it through the FullSimplification the engine registers at start-up
// (see Registration).

#include "engine/core/Registration.h"

#include <cstdint>

class SymScalar;

// What a caller asks of SymScalar::Simplify.
struct SimplifyOptions
{
    // Handed to the partial simplification: the size below which a definition is always
    // substituted, and the cost (size times uses) below which it is.
    std::int32_t smallSize = 0;
    std::int32_t maxCost = 0;
    // Set: the full stages; clear: the partial ones.
    std::uint8_t full = 1;
    // Handed on to the stages: non-zero asks for simplification under assumptions.
    std::uint8_t flags = 0;
    // Set: the numeric form of the result (only in stage 1; the other stages copy).
    std::uint8_t numericForm = 0;
    // The numeric form's order (SymScalar::Approximate).
    std::int16_t formCode = 0;
    // The stage; -1 runs them all.
    std::int32_t mode = -1;
};

// Substitutes every known value into an expression and simplifies the result, fully or by
// stages.
class FullSimplification
{
public:
    virtual ~FullSimplification() = default;
    // All full stages, without assumptions.
    virtual SymScalar Simplified(const SymScalar& expression) = 0;
    // One full stage (-1 all of them); `assumptions` asks for simplification under
    // assumptions. Without stages of its own, a simplification runs them all.
    virtual SymScalar FullStage(const SymScalar& expression, int stage, bool assumptions);
    // One partial stage (-1 all of them) with the thresholds of SimplifyOptions.
    virtual SymScalar PartialStage(const SymScalar& expression, int stage, int smallSize, int maxCost,
                                   bool assumptions);
};

// Registers the process-wide implementation (null unregisters); see Registration.
inline void RegisterFullSimplification(FullSimplification* implementation)
{
    Registration<FullSimplification>::Set(implementation);
}
