#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/intl.h>

#include <gtest/gtest.h>

#include <cmath>

namespace file_vnAngleQuadrantTest {

namespace
{
constexpr double kPi = 3.141592653589793;

s_line LineWithNormal(double nx, double ny)
{
    return s_line(s_vector(KRReal(nx), KRReal(ny)), KRReal(0.0));
}

vnAngleQuadrant Quadrant(bool firstForward, bool secondForward)
{
    vnAngleQuadrant quadrant;
    quadrant.firstForward = firstForward;
    quadrant.secondForward = secondForward;
    return quadrant;
}

struct LinePair
{
    const char* name;
    s_line first, second;
    bool ordered;
};

const LinePair kPairs[] = {
    {"second normal behind the first", LineWithNormal(0, 1), LineWithNormal(1, 0), true},
    {"second normal ahead of the first", LineWithNormal(1, 0), LineWithNormal(0, 1), false},
    {"same normals", LineWithNormal(1, 1), LineWithNormal(2, 2), true},
    {"opposite normals", LineWithNormal(1, 0), LineWithNormal(-1, 0), false},
    {"across the zero angle", LineWithNormal(1, 0.1), LineWithNormal(1, -0.1), true},
};

TEST(vnAngleQuadrantTest, LinesAreOrderedByTheAngleBetweenTheirNormals)
{
    for (const LinePair& pair : kPairs)
    {
        SCOPED_TRACE(pair.name);
        EXPECT_EQ(AreLinesOrdered(pair.first, pair.second), pair.ordered);
    }
}

TEST(vnAngleQuadrantTest, LineSidesRoundTripForEveryQuadrantAndPair)
{
    for (const LinePair& pair : kPairs)
        for (int index = 0; index < 4; ++index)
        {
            SCOPED_TRACE(std::string(pair.name) + ", quadrant " + std::to_string(index));
            vnAngleQuadrant quadrant;
            ASSERT_TRUE(quadrant.SetIndex(index));
            int side1 = 0, side2 = 0;
            quadrant.GetLineSides(pair.first, pair.second, &side1, &side2);
            // The signs as specified, negated for pairs that are not ordered.
            const int flip = pair.ordered ? 1 : -1;
            EXPECT_EQ(side1, (quadrant.secondForward ? -1 : 1) * flip);
            EXPECT_EQ(side2, (quadrant.firstForward ? 1 : -1) * flip);
            vnAngleQuadrant restored = Quadrant(!quadrant.firstForward, !quadrant.secondForward);
            restored.SetFromLineSides(pair.first, pair.second, side1, side2);
            EXPECT_EQ(restored.firstForward, quadrant.firstForward);
            EXPECT_EQ(restored.secondForward, quadrant.secondForward);
        }
}

TEST(vnAngleQuadrantTest, SetIndexMapsItsTwoBitsToTheTwoLines)
{
    vnAngleQuadrant quadrant;
    const bool expected[4][2] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (int index = 0; index < 4; ++index)
    {
        ASSERT_TRUE(quadrant.SetIndex(index));
        EXPECT_EQ(quadrant.firstForward, expected[index][0]);
        EXPECT_EQ(quadrant.secondForward, expected[index][1]);
    }
    EXPECT_FALSE(quadrant.SetIndex(4));
    EXPECT_FALSE(quadrant.SetIndex(-1));
    EXPECT_FALSE(quadrant.firstForward);
    EXPECT_FALSE(quadrant.secondForward);
}

TEST(vnAngleQuadrantTest, OffsetsAndSignsFollowTheFlags)
{
    const s_line first = LineWithNormal(0, 1), second = LineWithNormal(1, 0);  // ordered
    struct Case
    {
        bool firstForward, secondForward;
        double offset, reversedOffset;
        int sign1, sign2;
    };
    const Case cases[] = {
        {true, true, 0, 0, 1, 1},
        {false, false, kPi, kPi, -1, -1},
        {true, false, kPi / 2, -kPi / 2, 1, -1},
        {false, true, -kPi / 2, kPi / 2, -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.firstForward << c.secondForward);
        const vnAngleQuadrant quadrant = Quadrant(c.firstForward, c.secondForward);
        KRReal offset;
        quadrant.GetAngleOffset(offset, first, second);
        EXPECT_EQ(offset.value, c.offset);
        quadrant.GetAngleOffset(offset, second, first);
        EXPECT_EQ(offset.value, c.reversedOffset);
        int sign1 = 0, sign2 = 0;
        quadrant.GetSigns(first, second, &sign1, &sign2);
        EXPECT_EQ(sign1, c.sign1);
        EXPECT_EQ(sign2, c.sign2);
    }
}

TEST(vnAngleQuadrantTest, DirectionsAreTheLinesOwnTurnedAndOrderedForDrawing)
{
    // Normals (0, 1) and (1, 0): own directions (1, 0) and (0, -1); the pair is ordered.
    const s_line first = LineWithNormal(0, 2), second = LineWithNormal(1, 0);
    const s_vector own1 = LineDirection(first);
    EXPECT_EQ(own1.x.value, 1);
    EXPECT_EQ(own1.y.value, 0);

    s_vector d1, d2;
    Quadrant(false, true).GetDirections(first, second, d1, d2);
    EXPECT_EQ(d1.x.value, -1);
    EXPECT_EQ(d2.y.value, -1);

    s_vector out1, out2;
    Quadrant(true, true).GetOrderedDirections(first, second, out1, out2);
    EXPECT_EQ(out1.y.value, -1);  // ordered: the second line's direction first
    EXPECT_EQ(out2.x.value, 1);
    Quadrant(false, true).GetOrderedDirections(first, second, out1, out2);
    EXPECT_EQ(out1.x.value, -1);  // one reversal inverts the order
    EXPECT_EQ(out2.y.value, -1);
    Quadrant(false, false).GetOrderedDirections(first, second, out1, out2);
    EXPECT_EQ(out1.y.value, 1);
    EXPECT_EQ(out2.x.value, -1);
}

TEST(vnAngleQuadrantTest, AngleModesHaveTranslatedNames)
{
    EXPECT_EQ(GetAngleModeName(0), wxGetTranslation("Radians"));
    EXPECT_EQ(GetAngleModeName(1), wxGetTranslation("Degrees"));
    EXPECT_EQ(GetAngleModeName(2), wxGetTranslation("Unknown Angle Mode"));
    EXPECT_EQ(GetAngleModeName(-1), "Unknown Angle Mode");
}
} // namespace

}  // namespace file_vnAngleQuadrantTest
