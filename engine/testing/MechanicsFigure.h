#pragma once

// The figure of the mechanics benchmarks: a facade with its mechanics system in SI units, and
// the graph objects added to the solver, held for as long as the figure lives. The engine
// must be started before a figure is made.

#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/solver/GraphObject.h"

#include <vector>

struct MechanicsFigure
{
    Corvane engine;
    MechanicsSystem system{engine};
    std::vector<KRGObject> held;

    MechanicsFigure()
    {
        system.Settings().ApplyUnitSystem(0);
        system.Settings().ReevaluateReals();
    }
    // The object added to the solver, its symbolic part attached to the facade's variables.
    KRGObject Add(gobject* object)
    {
        KRGObject kept(object);
        engine.Solver().add(object);
        object->AttachSymbolic(engine.Variables());
        held.push_back(kept);
        return kept;
    }
};
