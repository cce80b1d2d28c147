#pragma once

// What the circ steps share: binding a given edge to its known end and writing or giving up
// a circ target. A step's target is always a basic geometric object (the circ finder's own
// object); anything else is a target the step cannot write, and the step then fails.

#include "engine/core/ToleranceTests.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/Construction.h"

#include <functional>

class SymbolicStepContext;

// The tolerances of the steps' own tests.
namespace step_tolerance {

// Side tests, coincident known centres, moved points.
constexpr double NearlyZero = 1e-8;
// A known line whose normal has turned by more than this (1 - |cos|) carries its points along.
constexpr double LineTurn = 0.001;

} // namespace step_tolerance

namespace step_support {

// The end of the edge that is not the target (null for a null edge or a one-ended edge),
// told that the edge binds it.
KRGObject bind_known(const KRGObject& givenEdge, const gobject* target);
// The same end, without telling it.
KRGObject other_end(const KRGObject& givenEdge, const gobject* target);
// Freedom 0 written into the target's degrees-of-freedom bits; nothing for null.
void fully_fixed(const KRGObject& target);
// The target's value-valid bits are cleared, then the step's own record.
void give_up(construction& step, gobject* target);
// Sets both value-valid bits of a target written without its setters.
void mark_valid(gobject* target);
// solved := 1 after a success, the previous outcome kept in was_solved.
void record_success(construction& step);
// The target as a writable circ, or null.
gbasic_geomobj* writable(const KRGObject& target);
// A finite centre.
bool is_finite_point(const s_point& p);
// Whether the max norm of a - b is below 1e-8.
bool nearly_same_point(const s_point& a, const s_point& b);
// |x| < 1e-8, kind-aware: infinite and indeterminate values are not nearly zero.
using ::IsNearlyZero;
// The symbolic circ steps bound by a radius constraint: gives the target's symbolic part the
// constraint's radius, then runs `compute` with the radius marked fixed (the mark restored
// afterwards, the target marked recomputed). False, running nothing, when the target, its
// symbolic part or the constraint is missing or the radius is not finite.
bool ComputeAtConstrainedRadius(SymbolicStepContext& context, const KRGObject& target, const KRGObject& radiusEdge,
                                const std::function<void()>& compute);

} // namespace step_support
