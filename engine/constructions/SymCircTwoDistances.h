#pragma once

// The symbolic twins of the circ at two distances, the commonest construction of a figure.
// After the numeric step has placed the target on its recorded branch, the target's centre
// is built in closed form from the givens' symbolic values: two lines meet, a circle meets a
// line (or its parallel), two circles meet or touch. The same branch sign the numeric step
// used chooses between the two solutions; the kernels count it the other way round for a
// circ given first, so it is passed negated then. The centre's coordinates are named, so a
// later step that builds on the point repeats two names instead of two roots.
//
// SymConstructCDD keeps the radius the target has (a point, or a circle of fixed radius),
// SymConstructCDDRadius first takes it from a radius constraint, and
// SymConstructCDDFreeRadius gives it a new free radius variable, valued at the radius the
// numeric step settled on. After the centre, SymConstructCDD records the directions the
// construction makes known (along a line through two of its points, from a circle's
// centre), so that later angle measurements find them in the context.

#include "engine/constructions/CircTwoDistances.h"
#include "engine/constructions/SymTwin.h"
#include "engine/geometry/SymVector.h"

class SymConstructCDD : public SymTwin<construct_c_d_d>
{
public:
    SymConstructCDD(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* first, edge* second,
                    edge* aux = nullptr)
        : SymTwin(symbolicAlgorithms, targetObject, first, second, aux)
    {
    }
    bool HasNumericPath() const override { return true; }

protected:
    bool ComputeSymbolic() override;

private:
    // The target's centre from the givens on the recorded branch; false when a given has no
    // symbolic holder.
    bool BuildCentre(SymPoint& centre);
    void RecordDirections();
    // Through two points of a line whose normal is a polar vector: the direction from every
    // other recomputed object on the line to the target.
    void RecordAlongLine(const KRGObject& line);
};

// The radius of a radius constraint first, then the centre as SymConstructCDD.
class SymConstructCDDRadius : public SymConstructCDD
{
public:
    SymConstructCDDRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* first,
                          edge* second, edge* radius)
        : SymConstructCDD(symbolicAlgorithms, targetObject, first, second), radius_edge(radius)
    {
    }

    // The radius constraint and the other givens are valid.
    int ready() const override;
    // A non-finite radius invalidates. The target's fixed-radius mark is set while the
    // centre is computed and is left as it was found.
    void compute() override;
    // Its compute writes the circle's number from the radius constraint's symbolic value.
    bool HasNumericPath() const override { return false; }
    // As the numeric step with a radius constraint would decide now.
    bool solvable() override;

    KRGObject radius_edge;
};

// A new free radius, then the centre on the loci that radius gives.
class SymConstructCDDFreeRadius : public SymTwin<construct_c_d_d_free_radius>
{
public:
    SymConstructCDDFreeRadius(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* first,
                              edge* second)
        : SymTwin(symbolicAlgorithms, targetObject, first, second)
    {
    }
    bool HasNumericPath() const override { return true; }

protected:
    bool ComputeSymbolic() override;
};
