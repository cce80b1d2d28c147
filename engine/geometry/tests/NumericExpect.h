#pragma once

// Assertions on numeric kernel values for the geometry tests: a KRReal is compared by kind
// and, when finite, by value within a tolerance.

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace numeric_expect {

inline KRReal PlusInf() { return KRReal().SetKind(KRReal::PlusInfinity); }
inline KRReal MinusInf() { return KRReal().SetKind(KRReal::MinusInfinity); }
inline KRReal Ind() { return KRReal().SetKind(KRReal::Indeterminate); }

inline ::testing::AssertionResult Near(const KRReal& actual, double expected, double tolerance = 1e-12)
{
    if (actual.kind == KRReal::Finite && std::fabs(actual.value - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got kind " << actual.kind << " value " << actual.value
                                         << ", expected finite " << expected;
}

inline ::testing::AssertionResult Near(const s_vector& actual, double x, double y, double tolerance = 1e-12)
{
    if (Near(actual.x, x, tolerance) && Near(actual.y, y, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x.value << ", " << actual.y.value << ") kinds ("
                                         << actual.x.kind << ", " << actual.y.kind << "), expected (" << x
                                         << ", " << y << ")";
}

// Exactly this kind and double.
inline ::testing::AssertionResult Same(const KRReal& actual, const KRReal& expected)
{
    if (actual.kind == expected.kind && actual.value == expected.value)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got kind " << actual.kind << " value " << actual.value
                                         << ", expected kind " << expected.kind << " value " << expected.value;
}

} // namespace numeric_expect
