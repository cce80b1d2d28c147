// The math item: it stands where it was put, answers that place as its location, hands out
// copies of its expression, and belongs to no parent or engine object.

#include "document/items/ktMath2D.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_ktMath2DTest {

using algebra_building::Int;
using algebra_building::Var;

TEST(Math2D, ItStandsWhereItWasPutAndHandsOutItsExpression)
{
    const SymExpression formula(Var(L"a") + Int(2));
    ktMath2D math(s_point(3, -4), formula);
    s_point position;
    math.GetPosition(position);
    EXPECT_DOUBLE_EQ(position.x.value, 3.0);
    EXPECT_DOUBLE_EQ(position.y.value, -4.0);
    // The item's general location is the same place.
    s_point location;
    ASSERT_TRUE(math.GetLocation(location));
    EXPECT_DOUBLE_EQ(math.GetPosition().x.value, 3.0);
    EXPECT_DOUBLE_EQ(location.y.value, -4.0);
    SymExpression copy;
    math.GetExpression(copy);
    EXPECT_EQ(copy.AsString(15), formula.AsString(15));
    EXPECT_FALSE(math.GetEngineObject());
    EXPECT_FALSE(math.HasMissingParent());

    math.SetPosition(s_point(1, 1));
    math.GetPosition(position);
    EXPECT_DOUBLE_EQ(position.x.value, 1.0);
    // A math item made bare stands at the origin with no expression.
    const ktMath2D bare;
    bare.GetExpression(copy);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_DOUBLE_EQ(bare.GetPosition().x.value, 0.0);
}

} // namespace file_ktMath2DTest
