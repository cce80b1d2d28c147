#pragma once

// The exact distances and angles between symbolic points, lines and circles that the
// measurements show. Where two objects can lie either way round, the form of the result is
// chosen from the cached values, so that the expression is non-negative at the current
// configuration and carries no absolute value.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"

// |Q - P|.
SymScalar SymPointDistance(SymVector P, SymVector Q);
// (P.n + c) / |n|: positive on the side the normal points to. A zero normal divides by zero.
SymScalar SymSignedDistance(SymVector P, SymLine L);
// d - r when the point lies outside (by cached values), else r - d.
SymScalar SymPointCircleDistance(SymVector P, SymCircle circle);
// s - r or (-s) - r, s the centre's signed distance, by the side the centre lies on.
SymScalar SymLineCircleDistance(SymLine L, SymCircle circle);
// c2 - c1 of the two lines made unit: signed, by the first line's normal.
SymScalar SymParallelLinesDistance(SymLine L1, SymLine L2);
// The gap between apart circles, the gap inside for nested ones, and the negative
// d - (r1 + r2) for crossing ones; the tests carry a margin of 1e-12.
SymScalar SymCircleCircleDistance(SymCircle C1, SymCircle C2);
// The directed angle between the normals: it depends on the normals' orientation.
SymScalar SymLineAngle(SymLine L1, SymLine L2);
// The normal's direction angle, in [0, 2 pi).
SymScalar SymLineDirectionAngle(SymLine L);
