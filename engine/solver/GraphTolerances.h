#pragma once

// The tolerances of the constraint graph's own tests (the geometry kernel's are in
// engine/geometry/NumericTolerances.h).

namespace graph_tolerance {

// Equality of the numeric values of two graph objects, field by field.
constexpr double ValueEquality = 1e-8;
// A distance or radius counts as a dimension of the figure from this magnitude on.
constexpr double Dimension = 1e-8;
// A line whose normal has a y component below this is vertical: its slope is infinite.
constexpr double VerticalNormal = 1e-8;
// A point whose coordinates, or a curve parameter that, changed by less than this did not
// move: its value and previous value stay.
constexpr double Moved = 1e-8;
// Animation bounds must stay below this magnitude.
constexpr double AnimationBoundLimit = 1e6;
// A freedom status of -1 from this many constraint degrees of freedom on.
constexpr int OverConstrainedCount = 5;

} // namespace graph_tolerance
