// What the angle and direction constraints read from the current figure: the same value the
// line steps build the figure from, so that a value pushed into a user's variable gives back
// the figure as it was drawn, and a figure built from a value satisfies its constraint.

#include "GraphTestObjects.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/LineVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace file_AngleAndDirectionReadingTest {


constexpr double Pi = std::numbers::pi;

class ReadingFixture : public testing::Test
{
protected:
    template <class T>
    T* Keep(T* object)
    {
        objects.append(object);
        return object;
    }

    gob_list objects;
};

// The value brought into [0, pi] by whole half turns.
double ReducedModuloPi(double v)
{
    double r = std::fmod(v, Pi);
    return r < 0.0 ? r + Pi : r;
}


TEST_F(ReadingFixture, TheMeasuredAngleIsTheValueTheStepsBuildFrom)
{
    // The steps turn the second line from the first by the value, plus pi with the supplement
    // bit, counter-clockwise with that bit and clockwise without it.
    struct Case
    {
        const char* name;
        std::uint8_t bits;
    };
    const Case cases[] = {
        {"clockwise", 0},
        {"supplement, clockwise", gangle::Supplement},
        {"counter-clockwise", gangle::CounterClockwise},
        {"supplement, counter-clockwise", gangle::Supplement | gangle::CounterClockwise},
    };
    const double firstAngle = 0.4;
    for (const Case& c : cases)
    {
        for (const double value : {0.3, 1.2, 2.5})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", value " << value);
            const double sense = (c.bits & gangle::CounterClockwise) ? 1.0 : -1.0;
            const double turn = sense * (value + ((c.bits & gangle::Supplement) ? Pi : 0.0));
            auto* first = Keep(NewTestLineAtAngle(firstAngle));
            auto* second = Keep(NewTestLineAtAngle(firstAngle + turn, 1.5));
            auto* angle = Keep(new gangle(first, second, value, 1, 1));
            angle->set_side_bits(c.bits);
            const double measured = angle->measured().value;
            EXPECT_NEAR(measured, ReducedModuloPi(value), 1e-12);
            EXPECT_GE(measured, 0.0);
            EXPECT_LE(measured, Pi);
            EXPECT_TRUE(angle->is_satisfied(1e-9));
            // The mirror image (the turn the other way) is another angle.
            second->set_line_value(s_line(std::cos(firstAngle - turn), std::sin(firstAngle - turn), 1.5));
            EXPECT_FALSE(angle->is_satisfied(1e-6));
        }
    }
}

TEST_F(ReadingFixture, AMeasuredAngleIsReducedIntoAHalfTurn)
{
    auto* first = Keep(NewTestLineAtAngle(0.0));
    auto* second = Keep(NewTestLineAtAngle(3.0));
    auto* angle = Keep(new gangle(first, second, 0.0, 1, 1));
    for (const std::uint8_t bits : {std::uint8_t(0), gangle::Supplement, gangle::CounterClockwise,
                                    std::uint8_t(gangle::Supplement | gangle::CounterClockwise)})
    {
        SCOPED_TRACE(static_cast<int>(bits));
        angle->set_side_bits(bits);
        const double measured = angle->measured().value;
        EXPECT_GE(measured, 0.0);
        EXPECT_LE(measured, Pi);
    }
}

TEST_F(ReadingFixture, ALinesDirectionIsAlongItNotAlongItsNormal)
{
    // x - 3y = 0: the normal (1, -3) gives the direction (-3, -1), as a segment from (3, 1)
    // to (0, 0) has it.
    auto* line = Keep(new gline(s_line(1.0, -3.0, 0.0)));
    const double expected = Pi + std::atan(1.0 / 3.0);
    EXPECT_NEAR(vector_angle(DirectionOfLine(*line)).value, expected, 1e-12);
    auto* along = Keep(new gdirection(line, std::cos(expected), std::sin(expected), 0));
    EXPECT_TRUE(along->is_satisfied(1e-9));
    auto* alongNormal = Keep(new gdirection(line, 1.0, -3.0, 0));
    EXPECT_FALSE(alongNormal->is_satisfied(1e-6));
}

} // namespace file_AngleAndDirectionReadingTest
