#pragma once

// Numbers and points for the curve tests: expressions are evaluated before they are compared.

#include "engine/core/Builders.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <numbers>

namespace curve_checks {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-9;

inline double Number(const SymScalar& s)
{
    return algebra_building::Evaluated(s).CachedValue().value;
}

inline SymPoint At(double x, double y)
{
    return SymPoint(SymScalar(x), SymScalar(y));
}

inline void ExpectPoint(const SymPoint& p, double x, double y)
{
    EXPECT_NEAR(Number(p.GetX()), x, kTolerance);
    EXPECT_NEAR(Number(p.GetY()), y, kTolerance);
}

} // namespace curve_checks
