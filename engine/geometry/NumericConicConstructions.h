#pragma once

// Numeric conics from the data that fixes them in a figure (five points; four points and
// the conic shown now; a centre and points on the curve; two foci and a point or a
// semi-axis), and their building blocks on quadratic forms. Pure functions; nothing is
// stored and nothing throws. Degenerate data (coincident points, a fifth point on one line
// of each pair, a hyperbola asked for with a > c) gives a zero form, a conic of kind
// kind_unclassified or indeterminate semi-axes, which the conic's own classification
// handles. Where the data leaves a one-parameter family of conics, the member nearest a
// given conic is chosen: the plan steps pass the target's current value, so that dragging
// stays continuous.

#include "engine/geometry/NumericConic.h"

// The degenerate conic (N1.p + c1)(N2.p + c2) = 0 of two lines, as the six coefficients
// xx, yy, xy, x, y, constant of the conic convention (mixed and linear terms halved).
void line_pair_form(const s_line& l1, const s_line& l2, KRReal& xx, KRReal& yy, KRReal& xy, KRReal& x, KRReal& y,
                    KRReal& constant);

// Entry 0 xx, 1 yy, 2 xy, 3 x, 4 y, 5 constant of the form's matrix; an indeterminate for
// any other index.
KRReal quadratic_form_entry(const quadratic_form& q, int index);

// The lambda of the least-squares solution (lambda, mu) of e + lambda f + mu g = 0 over the
// six entries: the member e + lambda f of the pencil most nearly a multiple of g. 1 when f
// and g are (nearly) proportional, the normal equations' determinant below 1e-12.
KRReal pencil_parameter(const quadratic_form& e, const quadratic_form& f, const quadratic_form& g);

// The points where the conic meets a x + b y + c = 0, through the linear-quadric solver:
// answers its count and status. With a status other than 0 the outputs are untouched; with
// count 1 only s1 is written.
int intersect_conic_line(const quadratic_form& q, KRReal a, KRReal b, KRReal c, s_point& s1, s_point& s2,
                         int& status);

// The conic through the four points where L1 and L3 meet L2 and L4, and through P. When P
// lies on one line of each pair the form is zero.
s_ellipse conic_from_line_pairs_and_point(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                                          const s_point& p);
// Through the five points, from the line pairs AB, CD and BC, DA.
s_ellipse conic_through_five_points(const s_point& a, const s_point& b, const s_point& c, const s_point& d,
                                    const s_point& p);
// The member of the pencil of the line pairs (L1, L3) and (L2, L4) nearest the form g.
s_ellipse conic_from_line_pairs_nearest(const s_line& l1, const s_line& l2, const s_line& l3, const s_line& l4,
                                        const quadratic_form& g);
// Through A, B, C and D, the member of their pencil nearest the form g.
s_ellipse conic_through_four_points_nearest(const s_point& a, const s_point& b, const s_point& c, const s_point& d,
                                            const quadratic_form& g);
// Centre midway between the foci, the focal axis first. Kind 0 takes a^2 = b^2 + c^2, any
// other kind a^2 = c^2 - b^2 (indeterminate a when b > c).
s_ellipse conic_from_foci_and_semi_axis(const s_point& f1, const s_point& f2, KRReal b, int kind);
// Kind 0 the ellipse, any other kind the hyperbola, with these foci through P.
s_ellipse conic_from_foci_and_point(const s_point& f1, const s_point& f2, const s_point& p, int kind);
// The central conic with centre M through A, B and C (and so through their mirror images in
// M). When two of the points are mirror images of each other only four points are known,
// and the member of their pencil nearest the current conic g is taken.
s_ellipse central_conic_through_three_points(const s_point& m, const s_point& a, const s_point& b, const s_point& c,
                                             const s_ellipse& g);
// The central conic with centre M through A and B. When B is A's mirror image in M, g's
// foci are moved with its centre to M and the conic of g's kind through A is taken.
s_ellipse central_conic_through_two_points(const s_point& m, const s_point& a, const s_point& b, const s_ellipse& g);
// The parabola with this focus and vertex.
s_ellipse make_s_ellipse(const s_point& focus, const s_point& vertex);
