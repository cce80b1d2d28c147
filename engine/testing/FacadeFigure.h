#pragma once

// A real engine facade for item tests, with the objects it has no adder for entered into its
// graph as the adders enter theirs.

#include "engine/facade/Corvane.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

struct FacadeFigure
{
    Corvane facade;

    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(facade.Solver().add(object));
        object->AttachSymbolic(facade.Variables());
        return held;
    }
    KRGObject Point(double x, double y)
    {
        return facade.AddPoint(algebra_building::Real(x), algebra_building::Real(y), true);
    }
};
