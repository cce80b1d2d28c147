// Bounds pairs: defaults, scaling about the centre and clamping, and the window record.

#include "engine/core/KRRealRange.h"
#include "engine/core/ValueQuad.h"

#include <gtest/gtest.h>

namespace file_KRRealRangeTest {

namespace
{
KRReal Special(int kind)
{
    KRReal value;
    value.SetKind(kind);
    return value;
}
} // namespace

TEST(KRRealRangeTest, DefaultsToTheUnitInterval)
{
    const KRRealRange range;
    EXPECT_EQ(range.lower, KRReal(0.0));
    EXPECT_EQ(range.upper, KRReal(1.0));
    const KRRealRange given(KRReal(-2.0), KRReal(3.0));
    KRRealRange copy;
    copy = given;
    EXPECT_EQ(copy.lower, KRReal(-2.0));
    EXPECT_EQ(copy.upper, KRReal(3.0));
}

TEST(KRRealRangeTest, ScalesAboutItsCentre)
{
    struct Case
    {
        double lower, upper, factor, wantLower, wantUpper;
    };
    const Case cases[] = {
        {0.0, 10.0, 1.3, -1.5, 11.5},
        {0.0, 10.0, 1.0, 0.0, 10.0},
        {-4.0, 4.0, 0.5, -2.0, 2.0},
        {10.0, 0.0, 2.0, 15.0, -5.0}, // an inverted range stays inverted
    };
    for (const Case& c : cases)
    {
        const KRRealRange r = KRRealRange::ScaleAboutCentre(KRRealRange(c.lower, c.upper), c.factor);
        EXPECT_NEAR(r.lower.value, c.wantLower, 1e-12) << c.lower << " " << c.upper << " " << c.factor;
        EXPECT_NEAR(r.upper.value, c.wantUpper, 1e-12) << c.lower << " " << c.upper << " " << c.factor;
    }
}

TEST(KRRealRangeTest, ClampsIntoBoundsAndNeverInverts)
{
    struct Case
    {
        double lower, upper, wantLower, wantUpper;
    };
    const Case cases[] = {
        {-3.0, 3.0, 0.0, 3.0},
        {20.0, 30.0, 20.0, 20.0}, // wholly above: collapses to its lower end
        {-30.0, -20.0, 0.0, 0.0}, // wholly below: collapses to the bounds' lower end
        {2.0, 5.0, 2.0, 5.0},
        {-1.0, 11.0, 0.0, 10.0},
    };
    const KRRealRange bounds(KRReal(0.0), KRReal(10.0));
    for (const Case& c : cases)
    {
        const KRRealRange r = KRRealRange::ClampedTo(KRRealRange(c.lower, c.upper), bounds);
        EXPECT_EQ(r.lower, KRReal(c.wantLower)) << c.lower << " " << c.upper;
        EXPECT_EQ(r.upper, KRReal(c.wantUpper)) << c.lower << " " << c.upper;
    }
}

TEST(KRRealRangeTest, ClampingAnInfiniteRangeGivesTheBounds)
{
    const KRRealRange wide(Special(KRReal::MinusInfinity), Special(KRReal::PlusInfinity));
    const KRRealRange r = KRRealRange::ClampedTo(wide, KRRealRange(KRReal(-1.0), KRReal(2.0)));
    EXPECT_EQ(r.lower, KRReal(-1.0));
    EXPECT_EQ(r.upper, KRReal(2.0));
}

TEST(ValueQuadTest, CopiesKindAndBothRanges)
{
    ValueQuad quad;
    EXPECT_EQ(quad.first.upper, KRReal(1.0));
    quad.kind = 2;
    quad.first = KRRealRange(KRReal(-3.0), KRReal(3.0));
    quad.second = KRRealRange(KRReal(-1.0), KRReal(1.0));
    ValueQuad copy;
    copy = quad;
    const ValueQuad constructed(quad);
    for (const ValueQuad* q : {static_cast<const ValueQuad*>(&copy), &constructed})
    {
        EXPECT_EQ(q->kind, 2);
        EXPECT_EQ(q->first.lower, KRReal(-3.0));
        EXPECT_EQ(q->second.upper, KRReal(1.0));
    }
}

}  // namespace file_KRRealRangeTest
