#pragma once

// What the conic steps share: reading a conic from the graph, the size they keep when a
// focus moves, and the test that a computed conic can be stored. A conic reaches the steps
// from documents and equations unchecked, so a result with a non-finite defining point or
// coefficient is never written: the step fails instead and the target keeps its value.

#include "engine/geometry/NumericConic.h"

class gobject;

// The conic held by a conic vertex (gellipse and its kinds) or by an ellipse-equation
// constraint; false, with `out` untouched, for any other object and for null.
bool GetConicValue(const gobject* object, s_ellipse& out);

// The semi-axis that the foci leave open: a hyperbola's second one (negative, as
// s_ellipse::get_semi_axes gives it), otherwise the smaller of the two.
KRReal focal_size(const s_ellipse& conic);

// Every defining point the conic's kind uses is finite (a parabola has two, a central conic
// three); a conic of another kind needs finite coefficients.
bool is_finite_conic(const s_ellipse& conic);
