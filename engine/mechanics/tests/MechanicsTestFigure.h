#pragma once

// A small figure of symbolic twins for the mechanics tests: points and lines made by the
// symbolic layer over a context without a facade, and settings with a time variable.

#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

struct MechanicsFigure : ::testing::Test
{
    SymbolicContext context{nullptr};
    SymGeometryAlgorithms algorithms{&context};

    KRGObject Point(const SymScalar& x, const SymScalar& y)
    {
        return KRGObject(new SymGPoint(&algorithms, SymPoint(x, y)));
    }
    KRGObject Point(double x, double y) { return Point(algebra_building::Real(x), algebra_building::Real(y)); }
    // A line whose normal is the given vector, through the origin.
    KRGObject Line(const SymVector& normal)
    {
        return KRGObject(new SymGLine(&algorithms, SymLine(normal, SymScalar(0))));
    }
    KRGObject PolarLine(double angle)
    {
        return Line(SymVector(new SymPolarVector(SymScalar(1), algebra_building::Real(angle))));
    }

    static MechanicsSettings Settings(double g = 9.81, const SymScalar& angle = algebra_building::Real(1.5707963267948966),
                                      bool weights = false)
    {
        MechanicsSettings settings;
        settings.gravity.symbolic_value = algebra_building::Real(g);
        settings.time.symbolic_value = algebra_building::Var(L"t", 0.0);
        settings.angle_to_horizontal.symbolic_value = angle;
        settings.gravitational_units = weights ? 1 : 0;
        return settings;
    }

    static double Number(const SymScalar& s)
    {
        SymScalar copy = algebra_building::Evaluated(s);
        copy.ReevaluateReals();
        return copy.CachedValue().value;
    }
};
