#pragma once

// How far a point lies beside a curve of the figure, with the side it lies on: what places a
// dimension curve parallel to a curve through a chosen point.

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericVector.h"

class gobject;

// The signed distance of the point from the curve: its distance from the curve's nearest
// point (gobject::project_point), positive when it lies to the right of the curve's direction
// of increasing parameter there, as OffsetGraph counts its distance. The direction is taken
// from the curve's points on either side of that parameter; where they coincide (a cusp, a
// curve without points) the distance is answered unsigned. A non-finite point or foot gives 0.
KRReal CurveOffsetOf(const gobject& curve, const s_point& point);
