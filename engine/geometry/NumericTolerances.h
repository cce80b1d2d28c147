#pragma once

// The tolerances of the numeric geometry kernel, in one place. Each operation states in its
// header which one it uses and whether its comparison reads only the stored doubles (the
// KRReal operators >, >= and !=: an infinity counts as +1 or -1, an indeterminate as 0) or
// is kind-aware (< and <=: false whenever an indeterminate takes part).

namespace geometry_tolerance {

// Zero tests of values and signs, coincidence of points, tangency.
constexpr double Zero = 1e-12;
// Degenerate lengths and normals.
constexpr double Degenerate = 1e-8;
// Parallel lines: the cross product of their normals.
constexpr double Parallel = 1e-6;
// Squared lengths in distance and crossing tests.
constexpr double SquaredLength = 1e-20;

} // namespace geometry_tolerance
