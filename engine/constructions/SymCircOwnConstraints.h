#pragma once

// The symbolic twins of the circ steps whose value comes straight from one constraint: a
// circle with a known radius and a free centre, a circ at given coordinates, a circle given by
// an equation. The symbolic value is the constraint's own, read through the step context.
// A target without its symbolic holder invalidates the step; nothing throws.

#include "engine/constructions/CircOwnConstraints.h"
#include "engine/constructions/SymNullConstructions.h"
#include "engine/constructions/SymTwin.h"

// A free centre (the free point step's variables) and the radius constraint's value; a radius
// whose value is not finite invalidates after the centre was set.
class SymConstructCRadius : public SymNullPointConstruction
{
public:
    SymConstructCRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* radius);

    // The radius edge is valid.
    int ready() const override;
    void compute() override;

    KRGObject radius_edge;
};

// The constraint's symbolic point as the centre; a circle keeps its radius expression.
class SymConstructCCoordinates : public SymTwin<construct_c_coordinates>
{
public:
    using SymTwin::SymTwin;

protected:
    bool ComputeSymbolic() override;
};

// The constraint's symbolic circle, centre and radius together; written whatever the numeric
// outcome, as the numeric step cannot fail.
class SymConstructCEquation : public SymTwin<construct_c_equation>
{
public:
    using SymTwin::SymTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override;
};
