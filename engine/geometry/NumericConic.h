#pragma once

// The kernel's conics. Every conic of a figure (ellipse, hyperbola, parabola, the degenerate
// pair of lines) is one value, s_ellipse, which keeps both descriptions side by side: the
// implicit equation as six coefficients and the geometric form as a kind with three defining
// points (or two lines). Built from either side, it derives the other at construction.
// quadratic_form holds the same equation as a symmetric 3 x 3 matrix and carries the matrix
// operations. Both are plain values over KRReal; nothing allocates or throws.
//
// Coefficients c0 .. c5 always mean c0 x^2 + c1 y^2 + 2 c2 xy + 2 c3 x + 2 c4 y + c5 = 0, the
// matrix [[c0, c2, c3], [c2, c1, c4], [c3, c4, c5]] of (x, y, 1) M (x, y, 1)^T. They are never
// normalised in scale or sign: any non-zero multiple is the same curve. The classification
// rescales a copy of the equation to unit size before it applies its tolerances (1e-8), so a
// figure classifies as the same kinds at any scale and under any multiple.

#include "engine/geometry/NumericTransform.h"

#include <cstdint>

class quadratic_form : public s_geometry
{
public:
    // Row by row; every operation keeps it symmetric.
    KRReal M[3][3];

    // The unit circle x^2 + y^2 - 1 = 0, not the zero form.
    quadratic_form();
    quadratic_form(KRReal c0, KRReal c1, KRReal c2, KRReal c3, KRReal c4, KRReal c5);

    void set_coefficients(KRReal c0, KRReal c1, KRReal c2, KRReal c3, KRReal c4, KRReal c5);
    // M := N^T M N with N the transform's inverse matrix: p lies on the new conic exactly when
    // t^-1(p) lay on the old one, so the conic moves forward through t.
    void transform_by(const transform& t);
    // The two lines of a line pair, normalised. Factors with the x^2 coefficient as the lines'
    // common first coefficient; without an x^2 term (below 1e-8) with the roles of x and y
    // exchanged, and without either square term as b x + e = 0 and b y + d = 0 (so xy = 0
    // gives x = 0 first, then y = 0). Lines that are not real get indeterminate components.
    void split_into_lines(s_line& first, s_line& second) const;

    // The equation's value at p, summed in a fixed order (squares and mixed term, then the
    // linear terms and the constant) so that callers comparing signs agree with each other.
    KRReal evaluate(s_point p) const;
    // No entry differs from the other's by more than the tolerance; false for an
    // indeterminate difference.
    bool equals(const quadratic_form& other, KRReal tolerance) const;
    // The points of the conic on a x + b y + c = 0: answers 0, 1 or 2 (first holds the one
    // point, or the point of the larger root of the line's quadratic). status is 1, with the
    // answer 0, when both line coefficients are below 1e-12; outputs not counted are left as
    // they were.
    int intersect_line(KRReal a, KRReal b, KRReal c, s_point& first, s_point& second, int& status) const;
};

enum conic_kind : int {
    kind_ellipse = 0,
    kind_hyperbola = 1,
    kind_parabola = 2,
    kind_line_pair = 3,
    // Coefficients only; the points mean nothing.
    kind_unclassified = 4,
};

class s_ellipse : public s_geometry
{
public:
    // Centre of an ellipse or hyperbola; vertex of a parabola; for a line pair the common
    // point when classification found one.
    s_point point1;
    // End of the first semi-axis (an ellipse's major axis when derived from coefficients, a
    // hyperbola's transverse axis); focus of a parabola.
    s_point point2;
    // End of the second semi-axis. Only its distance from point1 counts: the second axis is
    // always perpendicular to the first. No role for a parabola.
    s_point point3_;
    s_line line1;
    s_line line2;
    KRReal coefficients[6];
    // 1 when built from the defining points, 0 when built from coefficients.
    std::uint8_t defined_by_points = 1;
    std::int32_t kind = kind_ellipse;
    // When set, the axis directions derived from coefficients are turned by 180 degrees.
    std::uint8_t flipped = 0;

    // The unit circle: centre (0, 0), axis ends (1, 0) and (0, 1).
    s_ellipse();
    // The parabola with this focus and vertex.
    s_ellipse(const s_point& focus, const s_point& vertex);
    // From defining points and a kind (a line pair keeps its lines, not these points).
    s_ellipse(s_point p1, s_point p2, s_point p3, std::int32_t kindValue);
    // Classifies the coefficients and stores them exactly as passed; a failure leaves kind
    // kind_unclassified with the equation kept.
    s_ellipse(KRReal c0, KRReal c1, KRReal c2, KRReal c3, KRReal c4, KRReal c5);
    explicit s_ellipse(const quadratic_form& q);

    // The coefficients from kind and geometric form: a line pair's from its two lines, any
    // other kind's by moving its canonical conic through placement_transform (so an ellipse
    // or hyperbola built from points has the value -1 at its centre).
    void update_coefficients();
    // The affine map carrying the kind's canonical conic (x^2 + y^2 = 1, x^2 - y^2 = 1, or
    // y = x^2 with focus (0, 1/4)) onto this one: (X, Y) lands on point1 + a X u + b Y u_perp,
    // u the unit direction of point2 - point1; for a parabola on point1 + 4d (X u' + Y u)
    // with d the focal distance and u' = u turned by -90 degrees.
    transform placement_transform() const;
    // Writes kind and the geometric form from the coefficients (not the coefficients
    // themselves). The tests below apply to the equation rescaled to unit size (lengths in a
    // unit taken from the coefficients, then divided by its largest square or mixed
    // coefficient). False for a central conic with an eigenvalue below 1e-8, a parabola whose
    // axis-frame x^2 or linear y coefficient is below 1e-8 (parallel lines, a single line),
    // and for coefficients that are not finite numbers; the points then keep whatever was
    // written so far.
    bool set_from_coefficients(const KRReal& c0, const KRReal& c1, const KRReal& c2, const KRReal& c3,
                               const KRReal& c4, const KRReal& c5);
    // The same tests on the coefficients as given, with absolute tolerances, for an equation
    // whose lengths count in `unit` (a power of two); the points and lines are written in the
    // figure's lengths.
    bool classify_in_unit(const KRReal& c0, const KRReal& c1, const KRReal& c2, const KRReal& c3, const KRReal& c4,
                          const KRReal& c5, double unit);
    bool set_parabola_from_coefficients(const KRReal& c0, const KRReal& c1, const KRReal& c2, const KRReal& c3,
                                        const KRReal& c4, const KRReal& c5, double unit = 1.0);
    void get_quadratic_form(quadratic_form& q) const;
    // For a coefficient-defined conic only: toggles `flipped` and classifies again, moving
    // both axis points to the other side of the centre.
    void flip_orientation();
    // Moves the conic through t and classifies the result, which becomes the coefficients;
    // kind_unclassified on failure. Keeps defined_by_points and flipped.
    bool transform_by(const transform& t);

    // c0 .. c5 for 0 .. 5, a finite 0 for any other index.
    KRReal coefficient(int index) const;
    void scale_coefficients(KRReal factor);
    // The k with these coefficients about k times B's: the geometric mean of the ratios of
    // the coefficients both have above 1e-8, negative when a quadratic coefficient's ratio
    // is; 1 when none qualify, and the raw product when it is below 1e-8.
    KRReal proportion_factor(const s_ellipse& b) const;
    s_point point3() const { return point3_; }

    // Queries of a finished conic (NumericConicQueries.cpp). Below, a = |point2 - point1|,
    // b = |point3 - point1| and u = unit(point2 - point1), (1, 0) for a vanishing axis; the
    // answers come from the stored points by kind, so a conic of kind_unclassified answers
    // from whatever points it holds, never with an error.
    void get_coefficients(KRReal& c0, KRReal& c1, KRReal& c2, KRReal& c3, KRReal& c4, KRReal& c5) const;
    // The first of c0 .. c4 not below 1e-8 in magnitude; c5 when none is.
    void leading_coefficient(KRReal& leading) const;
    // The coefficients, all negated when the leading one is negative: the same curve with a
    // positive leading term.
    void get_normalized_coefficients(KRReal& c0, KRReal& c1, KRReal& c2, KRReal& c3, KRReal& c4, KRReal& c5) const;
    void axis_vectors(s_vector& first, s_vector& second) const;
    // The first output receives point2, the second point1.
    void get_center_and_point2(s_point& second, s_point& centre) const;
    // Moves the defining points, and with them the equation and a line pair's lines, so
    // that both descriptions stay the same curve; the kind does not change.
    void translate(s_vector v);
    // a and b; for a hyperbola the second is -b, so it is negative exactly then.
    void get_semi_axes(KRReal& first, KRReal& second) const;
    // A hyperbola's a; otherwise the larger of a and b.
    void major_semi_axis(KRReal& result) const;
    // A hyperbola's -b; otherwise the smaller of a and b.
    void minor_semi_axis(KRReal& result) const;
    // pi a b for an ellipse, 0 for every other kind.
    void area(KRReal& result) const;
    // 1/a^2 + 1/b^2 for an ellipse, 1/a^2 - 1/b^2 for a hyperbola; a semi-axis below 1e-8
    // contributes itself instead of its reciprocal square.
    void inverse_square_sum(KRReal& result) const;
    // An ellipse's foci lie on its longer axis, a hyperbola's on the first; a parabola
    // answers vertex and focus; any other kind the centre twice.
    void get_foci(s_point& f1, s_point& f2) const;
    // The canonical point of the kind at t ((cos t, sin t), (1/cos t, tan t) or (t/2, t^2/4),
    // the origin for other kinds) through placement_transform; status is always 0. The
    // hyperbola's coordinates become infinite at t = +-pi/2.
    void point_at_parameter(s_point& result, const KRReal& t, int& status) const;
    // The point of the curve for q: along the ray from the centre (ellipse), at the same
    // canonical height on the same branch (hyperbola), straight above or below in the
    // canonical frame (parabola); q itself for other kinds and when the ray misses.
    void project_point(s_point& result, s_point q) const;
    // The line through q and the centre, or through q parallel to a parabola's axis.
    void diameter_through(s_line& result, const s_point& q) const;
    // quadratic_form::equals of the two forms: equal curves stored at different scales
    // compare unequal.
    bool is_equal(const s_ellipse& other, KRReal tolerance) const;
};

// The conic of a circle, classified as an ellipse with both semi-axes r.
s_ellipse conic_from_circle(const s_circle& c);
// The conic moved through t, coefficient-defined.
s_ellipse operator*(const transform& t, const s_ellipse& e);

// The points of the conic on the closed segment from a to b (0, 1 or 2); with one, `first`
// holds it. A point counts as on the segment when its distances from the ends add up to
// the segment's length within 1e-12.
int segment_conic_intersections(s_point a, s_point b, const quadratic_form& form, s_point& first, s_point& second);

// x -> -x and y -> -y, for the conic renderer's placement of the canonical curves.
transform mirror_x_transform();
transform mirror_y_transform();
