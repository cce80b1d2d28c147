#pragma once

// The one time step of the mechanics layer's numeric evaluation: the drivers put their driven
// values a moment ahead with it, and the free coordinates step their values with it when the
// system forms the numeric response of the forces, so that every difference the system takes
// belongs to the same moment.
//
// h = 1e-4 (in the figure's time unit). The truncation error of a forward difference grows
// with h, the error of re-solving the figure (its tolerance is 1e-8 on positions) with 1/h;
// at 1e-4 both stay near 1e-4 relative for values and rates of order 1.
//
// A value s with rate v and constant acceleration a steps to s + v h + a h^2 / 2, the motion
// the drivers prescribe symbolically, taken at t = h. Non-finite inputs follow the KRReal
// arithmetic.

#include "engine/core/KRReal.h"

namespace mechanics_step {

constexpr double kTimeStep = 1e-4;

inline KRReal SteppedValue(const KRReal& value, const KRReal& rate, const KRReal& acceleration)
{
    return value + rate * KRReal(kTimeStep) + acceleration * KRReal(0.5 * kTimeStep * kTimeStep);
}

} // namespace mechanics_step
