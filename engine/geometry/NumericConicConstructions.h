#pragma once

// Numeric conics from the data that fixes them in a figure, and their building blocks on
// quadratic forms.

#include "engine/geometry/NumericLine.h"

// The degenerate conic (N1.p + c1)(N2.p + c2) = 0 of two lines, as the six coefficients
// xx, yy, xy, x, y, constant of the conic convention (mixed and linear terms halved).
void line_pair_form(const s_line& l1, const s_line& l2, KRReal& xx, KRReal& yy, KRReal& xy, KRReal& x, KRReal& y,
                    KRReal& constant);
