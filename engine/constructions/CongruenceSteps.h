#pragma once

// The steps of a congruence vertex (gcongruence3, gcongruence4). Neither places the
// undetermined point itself; each turns the congruence into something an ordinary step can
// use. The endpoint step gives the distance constraint towards the undetermined end the
// length of the known segment and anchors the congruence at the known end of the other
// segment; the midpoint step (two segments sharing a point whose other ends are known)
// makes the congruence the perpendicular bisector of those ends, on which the shared point
// is then placed. Both compute already in pick_branch, so their values are fresh before
// the plan runs. Neither fails: coincident points give a zero length, or keep the
// congruence's previous normal through the point.

#include "engine/constructions/SymTwin.h"
#include "engine/solver/Construction.h"

class construct_congruence_endpoint : public construction
{
public:
    construct_congruence_endpoint(gobject* segmentStart, gobject* segmentEnd, gobject* anchorPoint,
                                  edge* distanceEdge, gobject* congruenceVertex);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void pick_branch() override;
    KRGObject target() const override { return distance_edge; }

    KRGObject segment_start;
    KRGObject segment_end;
    KRGObject anchor;
    KRGObject distance_edge;
    KRGObject congruence;
};

class construct_congruence_midpoint : public construction
{
public:
    construct_congruence_midpoint(gobject* a, gobject* b, gobject* congruenceVertex);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void pick_branch() override;
    KRGObject target() const override { return congruence; }

    KRGObject point_a;
    KRGObject point_b;
    KRGObject congruence;
};

class SymConstructCongruenceEndpoint : public SymTwin<construct_congruence_endpoint>
{
public:
    using SymTwin<construct_congruence_endpoint>::SymTwin;

    // The length is the context's distance of the known segment's ends; a length the context
    // already knew is recorded for the other segment too. The congruence, not the distance
    // constraint, is flagged recomputed.
    void compute() override;
    // Refreshes the context first.
    void pick_branch() override;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructCongruenceMidpoint : public SymTwin<construct_congruence_midpoint>
{
public:
    using SymTwin<construct_congruence_midpoint>::SymTwin;

    void pick_branch() override;

protected:
    bool ComputeSymbolic() override;
};
