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
    // Its compute writes the circle's number from the radius constraint's symbolic value.
    bool HasNumericPath() const override { return false; }

    KRGObject radius_edge;
};

// The constraint's symbolic point as the centre; a circle keeps its radius expression.
class SymConstructCCoordinates : public SymTwin<construct_c_coordinates>
{
public:
    using SymTwin::SymTwin;
    bool HasNumericPath() const override { return true; }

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

// The known's symbolic centre; the radius stays when another constraint fixes it, else it is
// a new free radius at the current one.
class SymConstructCConcentric : public SymTwin<construct_c_concentric>
{
public:
    using SymTwin::SymTwin;

protected:
    bool ComputeSymbolic() override;
};

// The radius constraint's value first (one that is not finite invalidates), then the centre
// as SymConstructCConcentric with the radius held fixed.
class SymConstructCConcentricRadius : public SymConstructCConcentric
{
public:
    SymConstructCConcentricRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject,
                                  edge* concentricity, edge* radius);

    // The radius edge alone decides.
    int ready() const override;
    void compute() override;

    KRGObject radius_edge;
};

// The known's symbolic centre and the radius for which the distance constraint to the second
// known holds: the symbolic form of the numeric step's choice, from the recorded side.
class SymConstructCConcentricD : public SymTwin<construct_c_concentric_d>
{
public:
    using SymTwin::SymTwin;
    // The symbolic part writes only the target's symbolic circle and the direction it
    // records for the steps after it: the numbers come from the numeric step alone, so a
    // pass of the numbers (a drag's placing drives) may take that step by itself.
    bool HasNumericPath() const override { return true; }

protected:
    bool ComputeSymbolic() override;
};
