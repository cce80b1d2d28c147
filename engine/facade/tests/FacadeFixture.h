#pragma once

// A facade for a test, with the short ways to put objects into its figure: points through
// the facade's adder, any other object as the facade's adders put theirs (the guarded add,
// then attached to the variable engine).

#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

struct FacadeFixture : ::testing::Test
{
    Corvane facade;

    KRGObject Point(double x, double y)
    {
        return facade.AddPoint(algebra_building::Real(x), algebra_building::Real(y), true);
    }
    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(facade.Solver().add(object));
        object->AttachSymbolic(facade.Variables());
        return held;
    }
    void Resolve() { ASSERT_EQ(facade.ResolveConstraints(), 0); }
};
