#pragma once

// The pendulum figures of the mechanics benchmarks: joints on lines through the previous
// joint, each line's direction a free coordinate, a mass at each joint. The engine must be
// started before a figure is made.

#include "engine/testing/MechanicsFigure.h"
#include "engine/core/Builders.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <cmath>
#include <numbers>
#include <vector>

struct PendulumFigure : MechanicsFigure
{
    std::vector<FreeConstraint*> free;

    PendulumFigure()
    {
        system.Settings().angle_to_horizontal.symbolic_value = SymScalar(std::numbers::pi / 2);
        system.Settings().ReevaluateReals();
    }
    KRGObject Point(double x, double y)
    {
        KRGObject point = engine.AddPoint(SymScalar(x), SymScalar(y), false);
        held.push_back(point);
        return point;
    }
    // A line through the point at (x, y) whose direction, the number given, is made a free
    // coordinate. (The number, not a variable: the solver places a line whose direction is a
    // variable a quarter turn off, and the joints then on either side.)
    KRGObject FreeLine(const KRGObject& through, double x, double y, double angle)
    {
        const double nx = -std::sin(angle), ny = std::cos(angle);
        KRGObject line = engine.AddLine(SymScalar(nx), SymScalar(ny), SymScalar(-(nx * x + ny * y)), false);
        held.push_back(line);
        Add(new SymIncidence(through.Get(), line.Get()));
        const KRGObject direction =
            Add(new SymDirection(line.Get(), SymAngleValue(SymScalar(angle), false, false)));
        free.push_back(new FreeConstraint(system, direction));
        system.RegisterDriver(free.back());
        return line;
    }
    // A point on the line at the distance from the point, with a mass.
    KRGObject MassAt(const KRGObject& from, const KRGObject& line, double distance, double x, double y, int mass)
    {
        KRGObject point = Point(x, y);
        Add(new SymIncidence(point.Get(), line.Get()));
        Add(new SymDistance(from.Get(), point.Get(), SymScalar(distance), true));
        system.RegisterForce(new MassObject(point.Get(), SymScalar(mass), KRReal(mass)));
        return point;
    }
    KRGObject Pivot()
    {
        KRGObject o = Point(0, 0);
        Add(new SymCoordinates(o.Get(), SymVector(SymScalar(0), SymScalar(0))));
        return o;
    }
    // n links of length 1 from a fixed pivot at the angles given, a unit mass at every joint.
    void BuildPendulum(int n, const double* angles)
    {
        KRGObject joint = Pivot();
        double x = 0, y = 0;
        for (int k = 0; k < n; ++k)
        {
            const KRGObject line = FreeLine(joint, x, y, angles[k]);
            const double nx = x + std::cos(angles[k]), ny = y + std::sin(angles[k]);
            joint = MassAt(joint, line, 1, nx, ny, 1);
            x = nx, y = ny;
        }
    }
};
