// The common tolerance tests on the extended real.

#include "engine/core/ToleranceTests.h"

#include <gtest/gtest.h>

namespace file_ToleranceTestsTest {

namespace
{
KRReal Of(int kind)
{
    KRReal x;
    x.SetKind(kind);
    return x;
}

TEST(ToleranceTestsTest, NearlyZeroIsStrictAndKindAware)
{
    const struct
    {
        const char* name;
        KRReal x;
        bool expected;
    } cases[] = {
        {"zero", KRReal(0.0), true},
        {"just below", KRReal(-9.9e-9), true},
        {"at the bound", KRReal(1e-8), false},
        {"plus infinity", Of(KRReal::PlusInfinity), false},
        {"minus infinity", Of(KRReal::MinusInfinity), false},
        {"indeterminate", Of(KRReal::Indeterminate), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNearlyZero(c.x), c.expected);
    }
}

TEST(ToleranceTestsTest, SectorIsTheShorterArcWithItsEnds)
{
    const KRReal tolerance(1e-8);
    EXPECT_TRUE(IsAngleInSector(KRReal(0.5), KRReal(0.1), KRReal(1.4), tolerance));
    EXPECT_TRUE(IsAngleInSector(KRReal(0.5), KRReal(1.4), KRReal(0.1), tolerance));
    EXPECT_TRUE(IsAngleInSector(KRReal(1.4), KRReal(0.1), KRReal(1.4), tolerance));
    EXPECT_FALSE(IsAngleInSector(KRReal(2.0), KRReal(0.1), KRReal(1.4), tolerance));
    // Across the cut at pi.
    EXPECT_TRUE(IsAngleInSector(KRReal(3.1), KRReal(3.0), KRReal(-3.0), tolerance));
    // Opposite bounds name no shorter arc.
    EXPECT_FALSE(IsAngleInSector(KRReal(1.0), KRReal(0.0), KRReal(3.141592653589793), tolerance));
}
} // namespace

}  // namespace file_ToleranceTestsTest
