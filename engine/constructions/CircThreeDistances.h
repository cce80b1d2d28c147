#pragma once

// What a distance-like constraint asks of the centre X and radius r of the circ it fixes,
// read from the known object at its other end: |X - C| = v + c r for a known circ with
// centre C, and signed distance v + c r of X from a known line. The value v comes from here;
// the coefficient c is edge_radius_coefficient's (CircTwoDistances.h).

#include "engine/solver/Construction.h"

// The edge's value seen from the known circ: measured from its circumference it becomes
// the known radius - d on side s >= 0 (inside) and the known radius + d on side s < 0.
KRReal edge_value_from_circ(const edge& e, const gobject& known, int side);
// edge_value_from_circ for a known circ, line_edge_value for a known line, 0 otherwise.
KRReal edge_value_for_known(const edge& e, const gobject& target, const gobject& known, int side);
