#pragma once

// The symbolic twins of the congruence vertices (two segments of equal length). Each is its
// graph class (same type code, same planning, same choice of step) that makes the implied
// edges as symbolic edges and chooses the symbolic steps, so that the solved figure carries
// the symbolic values too. The congruence's own symbolic value (kind, form and four scalars,
// all 0 at first) is written by those steps each time the plan runs.
//
// The implied distances hold the integer 0 with their symbolic flag clear: their value is a
// relay the steps set, never a quantity of the user's, so they never get an expression
// vertex.

#include "engine/solver/CongruenceVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"

class SymGeometryAlgorithms;

// The mixin: the congruence's symbolic value with the shared algorithms.
class SymGCongruence : public SymBasicGeomObj
{
public:
    using SymBasicGeomObj::SymBasicGeomObj;

protected:
    // The implied edges' symbolic twins, from an end (or the common point) to the congruence.
    static edge* NewImpliedIncidence(gobject* point, gobject* congruence);
    static edge* NewImpliedDistance(gobject* end, gobject* congruence);
};

// Segments P-A and P-B sharing the end P: E0 (P on C), E1 (A to C), E2 (B to C).
class SymGCongruence3 : public gcongruence3, public SymGCongruence
{
public:
    SymGCongruence3(SymGeometryAlgorithms* algorithms, gsegment* firstSegment, gsegment* secondSegment,
                    gobject* commonPoint);

    // Of the same class and algorithms; the common point is the segments' common end.
    gcongruence* make(gsegment* firstSegment, gsegment* secondSegment) const override;
    // E0 known: C on the bisector of A and B; else the end of the known distance's segment
    // is placed from the other segment's length.
    construction* make_step() override;

protected:
    edge* new_implied_incidence(gobject* point) override { return NewImpliedIncidence(point, this); }
    edge* new_implied_distance(gobject* end) override { return NewImpliedDistance(end, this); }
};

// Segments A1-A2 and B1-B2 without a common end: D0 to D3 from A1, A2, B1, B2 to C.
class SymGCongruence4 : public gcongruence4, public SymGCongruence
{
public:
    SymGCongruence4(SymGeometryAlgorithms* algorithms, gsegment* firstSegment, gsegment* secondSegment);

    gcongruence* make(gsegment* firstSegment, gsegment* secondSegment) const override;
    // By the first known of D0, D1, D2 (D3 otherwise): the other segment's length is carried
    // to the known edge's partner end.
    construction* make_step() override;

protected:
    edge* new_implied_incidence(gobject* point) override { return NewImpliedIncidence(point, this); }
    edge* new_implied_distance(gobject* end) override { return NewImpliedDistance(end, this); }
};
