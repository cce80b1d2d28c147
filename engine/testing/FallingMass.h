#pragma once

// The smallest figure with equations of motion, for the tests of what shows them: a point
// held by a coordinates constraint that is made a free coordinate, with a mass under gravity
// in SI units. Its system derives four equations (position and velocity of each coordinate).
// The facade and the system belong to the caller; the figure keeps only its graph objects,
// counted, and must go before the facade.

#include "engine/facade/Corvane.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

struct FallingMass
{
    KRGObject point;
    KRGObject coordinates;

    FallingMass(Corvane& facade, MechanicsSystem& system, double x, double y, double mass)
    {
        using algebra_building::Real;
        system.Settings().ApplyUnitSystem(0);
        system.Settings().ReevaluateReals();
        point = facade.AddPoint(Real(x), Real(y), false);
        coordinates = KRGObject(new SymCoordinates(point.Get(), SymVector(Real(x), Real(y))));
        facade.Solver().add(coordinates.Get());
        coordinates->AttachSymbolic(facade.Variables());
        system.RegisterDriver(new FreeConstraint(system, coordinates));
        system.RegisterForce(new MassObject(point.Get(), Real(mass), KRReal(mass)));
        facade.ResolveConstraints();
    }
};
